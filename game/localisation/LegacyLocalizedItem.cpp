#include "game/localisation/LegacyLocalizedItem.h"

#include "engine/core/Core.h"

namespace game {

void LegacyLocalizedItem::InitItem() {
    if (!textField) textField = GetComponent<engine::Label>();
}

void LegacyLocalizedItem::SetString(const std::string& text) {
    if (engine::Label* label = textField.Get()) label->text = ApplyFormat(text);
}

}  // namespace game
