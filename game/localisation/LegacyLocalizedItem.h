#pragma once

#include "engine/ui/Ui.h"
#include "game/localisation/LocalizedItem.h"

namespace game {

// A localised text on a plain label. It takes no part in linked sizes; LinkedTexts groups
// plain labels instead.
class LegacyLocalizedItem : public LocalizedItem {
public:
    // The label written to; the plain label on the same object when not set.
    engine::Handle<engine::Label> textField;

protected:
    void InitItem() override;
    void SetString(const std::string& text) override;
};

}  // namespace game
