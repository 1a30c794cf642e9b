/*
 * Writes the localised text to a plain label, only when it differs, and unlike LocalizedItem
 * starts no size routine afterwards.
 */
#include "game/localisation/PlainLabelLocalizedItem.h"

#include "engine/core/Core.h"

namespace game {

void PlainLabelLocalizedItem::InitItem() {
    if (!textField) textField = GetComponent<engine::Label>();
}

void PlainLabelLocalizedItem::SetString(const std::string& text) {
    if (engine::Label* label = textField.Get())
        if (const std::string& shown = ApplyFormat(text); label->text != shown) label->text = shown;
}

}  // namespace game
