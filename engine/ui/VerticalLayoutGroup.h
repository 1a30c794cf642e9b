#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Stacks its active children top to bottom, inside its padding, `spacing` apart. Children
// keep their heights (and their widths unless childControlWidth stretches them to the inner
// width); childAlignment places the stack when there is room to spare. With
// fitHeightToContent its own height follows the stack (a scroll column's content).
//
// The UI system lays every visible group out at the end of each frame, children's groups
// first; ForceRebuildLayout does it at once, and so does enabling the component.
class VerticalLayoutGroup : public Component {
public:
    static constexpr uint32_t kKind = 1u << 5;
    using KindClass = VerticalLayoutGroup;
    VerticalLayoutGroup() { AddKind(kKind); }

    RectPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool fitHeightToContent = false;

    // Places the children now (widths, then heights and positions).
    void SetLayout();
    void SetLayoutHorizontal();
    void SetLayoutVertical();
    // Padding, children and spacing from top to bottom.
    float contentHeight() const;

protected:
    void OnEnable() override;
};

// Lays out every active group in the tree under `root` (itself included) now: widths from
// the top down, then heights from the deepest group up, so that nested columns settle in one
// pass.
void ForceRebuildLayout(RectTransform& root);
// The same for a given set of groups (the UI system's end-of-frame pass).
void RunLayout(std::vector<VerticalLayoutGroup*>& groups);

}  // namespace engine
