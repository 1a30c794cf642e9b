/*
 * Finds the label on the same object unless one was set beforehand, and writes the formatted text
 * only when it differs from the text shown.
 */
#include "game/localisation/LegacyLocalizedItem.h"

#include "engine/core/Core.h"

namespace game {

void LegacyLocalizedItem::InitItem() {
    if (!textField) textField = GetComponent<engine::Label>();
}

void LegacyLocalizedItem::SetString(const std::string& text) {
    if (engine::Label* label = textField.Get())
        if (const std::string& shown = ApplyFormat(text); label->text != shown) label->text = shown;
}

}  // namespace game
