/*
 * Gives a group of labels one font size in two steps: SetSizes raises each label's limit, and a
 * frame later ApplySizes takes the smallest size in use as the limit for all.
 */
#include "game/localisation/LinkedTexts.h"

#include <algorithm>

namespace game {

namespace {
// High enough that no label's fit is held back by it.
constexpr int kUnboundedSize = 1000;
}  // namespace

void LinkedTexts::SetSizes() {
    for (const auto& label : m_TextList)
        if (engine::Label* l = label.Get()) l->resizeTextMaxSize = kUnboundedSize;
    StartCoroutine(ApplySizesNextFrame());
}

engine::Coroutine LinkedTexts::ApplySizesNextFrame() {
    // Leaves the labels a frame to be fitted under the raised limit before their sizes are read.
    co_await engine::WaitForFrame{};
    ApplySizes();
}

void LinkedTexts::ApplySizes() {
    bool any = false;
    int size = 0;
    for (const auto& label : m_TextList) {
        engine::Label* l = label.Get();
        if (!l) continue;
        const int used = l->fontSizeUsedForBestFit();
        // The first live label sets the size, since the initial 0 would win every comparison; 30,
        // 24 and 28 give 24.
        size = any ? std::min(size, used) : used;
        any = true;
    }
    if (!any) return;
    m_Size = size;
    for (const auto& label : m_TextList)
        if (engine::Label* l = label.Get()) l->resizeTextMaxSize = m_Size;
}

}  // namespace game
