#include "game/localisation/LocalizedItem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Core.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocaleService.h"

namespace game {

namespace {

float* SizeOf(LocalizedItem::LinkedSizes& sizes, const LocalizedItem* item) {
    for (auto& [key, size] : sizes)
        if (key == item) return &size;
    return nullptr;
}

engine::RichLabel* LabelOf(const engine::Handle<LocalizedItem>& item) {
    const LocalizedItem* it = item.Get();
    return it ? it->textField.Get() : nullptr;
}

}  // namespace

void LocalizedItem::Awake() {
    InitItem();
    ApplyLocalizedString();
}

void LocalizedItem::OnEnable() {
    // Disabling keeps the listener, so a hidden label still follows the language; every
    // enable adds one more, which only rewrites the same text again. The one entry is counted
    // up, so that windows opened again and again do not grow the list.
    LocaleService& service = LocaleService::Instance();
    if (_listenedTo.Get() != &service || !service.onLanguageChanged.AddAgain(_listener)) {
        _listener = service.onLanguageChanged.AddListener(this, [this] { OnLanguageChanged(); });
        _listenedTo = &service;
    }
    if (HasLinkedItems()) {
        TakeDefaultLinkedSizes();
        StartSizeRoutine();
    }
    ApplyLocalizedString();
}

void LocalizedItem::Start() {
    if (!HasLinkedItems()) return;
    TakeDefaultLinkedSizes();
    StartSizeRoutine();
}

void LocalizedItem::OnDestroy() {
    if (LocaleService* service = _listenedTo.Get())
        service->onLanguageChanged.RemoveListener(_listener);
    _listenedTo = nullptr;
}

void LocalizedItem::InitItem() {
    if (!textField) textField = GetComponent<engine::RichLabel>();
}

void LocalizedItem::ApplyLocalizedString() {
    if (stringId.empty()) return;
    // Windows enable their labels each time they open: the lookup and the label reuse their
    // strings' room, and an unchanged text is not written again.
    LocaleService::Instance().GetString(stringId, _lookedUp);
    if (_lookedUp.empty()) _lookedUp.assign("[localize this]");
    SetString(_lookedUp);
}

const std::string& LocalizedItem::ApplyFormat(const std::string& text) {
    if (values.empty() && format.empty()) return text;
    if (_formatted && text == _formattedFrom && values == _formattedValues &&
        format == _formattedFormat)
        return *_formatted;
    std::string filled = values.empty() ? text : FormatComposite(text, values);
    _formatted = format.empty() ? std::move(filled) : FormatComposite(format, {std::move(filled)});
    _formattedFrom = text;
    _formattedValues = values;
    _formattedFormat = format;
    return *_formatted;
}

void LocalizedItem::SetString(const std::string& text) {
    if (engine::RichLabel* label = textField.Get())
        if (const std::string& shown = ApplyFormat(text); label->text != shown) label->text = shown;
    if (_defaultLinkedSizes && gameObject().activeInHierarchy()) StartSizeRoutine();
}

void LocalizedItem::UpdateLinkedSizeItems() {
    if (gameObject().activeInHierarchy()) StartSizeRoutine();
}

void LocalizedItem::StartSizeRoutine() {
    StartCoroutine(CheckLinkedItems());
}

void LocalizedItem::TakeDefaultLinkedSizes() {
    LinkedSizes previous = _defaultLinkedSizes.value_or(LinkedSizes{});
    LinkedSizes taken;
    auto take = [&](LocalizedItem* item) {
        if (!item) return;
        const engine::RichLabel* label = item->textField.Get();
        if (!label) return;
        float size = label->fontSizeMax;
        // A maximum that is still the shared size this item gave it is not the label's own.
        const float* shared = SizeOf(_sharedSizes, item);
        const float* before = SizeOf(previous, item);
        if (shared && before && *shared == size) size = *before;
        if (float* existing = SizeOf(taken, item))
            *existing = size;
        else
            taken.emplace_back(item, size);
    };
    take(this);
    for (const auto& item : linkedFontSizeItems)
        take(item.Get());
    _defaultLinkedSizes = std::move(taken);
}

engine::Coroutine LocalizedItem::CheckLinkedItems() {
    co_await engine::WaitForFrame{};
    if (!HasLinkedItems() || !_defaultLinkedSizes) co_return;

    // Copied: a label's layout may call back into game code that takes the sizes again.
    const LinkedSizes sizes = *_defaultLinkedSizes;
    for (const auto& [item, maxSize] : sizes) {
        if (engine::RichLabel* label = LabelOf(item)) {
            label->fontSizeMax = maxSize;
            label->ForceMeshUpdate();
        }
    }
    float size = std::numeric_limits<float>::max();
    for (const auto& [item, maxSize] : sizes)
        if (engine::RichLabel* label = LabelOf(item)) size = std::min(size, label->fontSizeUsed());

    _sharedSizes.clear();
    for (const auto& [item, maxSize] : sizes) {
        if (engine::RichLabel* label = LabelOf(item)) {
            label->fontSizeMax = size;
            label->ForceMeshUpdate();
            _sharedSizes.emplace_back(item, size);
        }
    }
}

}  // namespace game
