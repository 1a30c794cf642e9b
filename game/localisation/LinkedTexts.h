#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// Plain labels that stand side by side and share one best-fit size: the smallest size that
// any of them settles at. Equalised when the scene starts and on SetSizes.
class LinkedTexts : public engine::Component {
public:
    std::vector<engine::Handle<engine::Label>> m_TextList;
    int m_Size = 1;  // the shared size

    // Lets every label fit as large as it can, then shares the smallest fit one frame later.
    void SetSizes();
    // Gives every label the smallest best-fit size any of them uses now.
    void ApplySizes();

protected:
    void Start() override { SetSizes(); }

private:
    engine::Coroutine ApplySizesNextFrame();
};

}  // namespace game
