/*
 * Assembles screens from engine objects in layers: MakeRect creates a child object with its
 * rectangle, MakeImage adds a coloured image to that, and MakeButton turns the image into a button
 * with a MakeLabel caption inside. MakeCanvas gives the root object to pass as the first parent.
 * The builders return what they made, so callers can go on adjusting it or nest more under it.
 */
#include "game/integration/OverlayUi.h"

#include "game/localisation/LocaleService.h"

namespace game {

namespace OverlayUi {

using engine::Vector2;

engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject& go = scene.CreateObject(name);
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    go.AddComponent<engine::GraphicRaycaster>();
    return go;
}

engine::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name,
                                Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                                Vector2 size) {
    engine::GameObject& go = parent.scene().CreateObject(name, &parent.transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, Vector2 anchorMin,
                         Vector2 anchorMax, Vector2 position, Vector2 size, engine::Color color) {
    auto& rt = MakeRect(parent, name, anchorMin, anchorMax, position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Label& MakeLabel(engine::GameObject& parent, const std::string& name, Vector2 position,
                         Vector2 size, const std::string& text, int maxSize, engine::Color color) {
    auto& rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto& label = rt.gameObject().AddComponent<engine::Label>();
    label.text = text;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.resizeTextForBestFit = true;
    // Best fit chooses a size from 12 up to maxSize, so maxSize should not be below 12.
    label.resizeTextMinSize = 12;
    label.resizeTextMaxSize = maxSize;
    // Lets a touch on a caption reach the button's plate behind it.
    label.raycastTarget = false;
    return label;
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, Vector2 anchor,
                           Vector2 position, Vector2 size, engine::Color plate,
                           const std::string& caption) {
    engine::Image& image = MakeImage(parent, name, anchor, anchor, position, size, plate);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    // The caption is centred and inset by 12 at the sides and 8 at top and bottom: a 400 × 100
    // plate gets a 376 × 84 label with text of size 50 at most.
    MakeLabel(image.gameObject(), "caption", {0, 0}, size - Vector2{24, 16}, caption,
              static_cast<int>(size.y * 0.5f), {1, 1, 1, 1});
    return button;
}

std::string Text(const std::string& key) {
    return LocaleService::Instance().GetString(key);
}

}  // namespace OverlayUi

}  // namespace game
