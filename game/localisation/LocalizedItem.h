#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class LocaleService;

// Shows the text of a key on a rich label and rewrites it whenever the language changes.
// Labels listed in linkedFontSizeItems end up sharing one font size: the largest at which
// every one of them fits, settled one frame after each change.
class LocalizedItem : public engine::Component {
public:
    // The looked-up text keeps room from the start: a window first opened in play looks its
    // texts up then.
    LocalizedItem() { _lookedUp.reserve(engine::RichLabel::kTextRoom); }
    std::string stringId;
    // A composite format whose {0} receives the localised text; empty: the text as it is.
    std::string format;
    // Fill the placeholders {0}, {1}, ... of the localised text.
    std::vector<std::string> values;
    std::vector<engine::Handle<LocalizedItem>> linkedFontSizeItems;
    // The label written to; the rich label on the same object when not set.
    engine::Handle<engine::RichLabel> textField;

    // The maximum font size of this label and of each linked label, taken when the item is
    // enabled or started; there is none while nothing is linked.
    using LinkedSizes = std::vector<std::pair<engine::Handle<LocalizedItem>, float>>;
    const std::optional<LinkedSizes>& defaultLinkedSizes() const { return _defaultLinkedSizes; }

    // Looks the key up and writes the label; an empty key leaves the label as it is.
    void ApplyLocalizedString();
    // Starts the size routine when the object is active in the scene.
    void UpdateLinkedSizeItems();

protected:
    virtual void InitItem();
    virtual void SetString(const std::string& text);
    // Waits a frame for the labels to lay out their texts, then gives every label of the
    // group the smallest size that any of them needed.
    virtual engine::Coroutine CheckLinkedItems();

    // The label's text for the looked-up text: itself, or filled in, kept until an input changes.
    const std::string& ApplyFormat(const std::string& text);
    bool HasLinkedItems() const { return !linkedFontSizeItems.empty(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged() { ApplyLocalizedString(); }
    void TakeDefaultLinkedSizes();
    void StartSizeRoutine();

    std::optional<LinkedSizes> _defaultLinkedSizes;
    // The size the routine last gave each label, so that taking the sizes again after it ran
    // keeps the maximum the label was made with instead of the shared one.
    LinkedSizes _sharedSizes;
    // The language listener, added again on each enable.
    engine::Handle<LocaleService> _listenedTo;
    engine::ListenerId _listener = 0;
    std::string _lookedUp;
    std::optional<std::string> _formatted;
    std::string _formattedFrom, _formattedFormat;
    std::vector<std::string> _formattedValues;
};

}  // namespace game
