/*
 * Builds user interface objects in code: a rectangle under a parent comes first, then pictures,
 * labels and buttons are added to it as components. Node, Fill and RootCanvas make the objects,
 * and the other steps take one of them, so a layout grows from the canvas inwards. Everything is
 * returned by reference, and the builder keeps no record of what it made.
 */
#include "game/ui/UiBuilder.h"

#include "game/gameplay/GameController.h"
#include "game/localisation/LocalizedItem.h"

namespace game {

EventsController* UiBuilder::bus() const {
    return game ? &game->events : nullptr;
}

engine::GameObject& UiBuilder::Node(const std::string& name, engine::Transform& parent,
                                    const Place& place) {
    engine::GameObject& go = scene.CreateObject(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the rectangle does not stretch with its parent and
    // sizeDelta is its plain size.
    rt.SetAnchors(place.anchor, place.anchor);
    rt.pivot = place.pivot;
    rt.anchoredPosition = place.position;
    rt.sizeDelta = place.size;
    return go;
}

engine::GameObject& UiBuilder::Fill(const std::string& name, engine::Transform& parent) {
    engine::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<engine::RectTransform>().Stretch();
    return go;
}

engine::GameObject& UiBuilder::RootCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject& go = scene.CreateObject(name);
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    go.AddComponent<engine::GraphicRaycaster>();
    return go;
}

engine::Image& UiBuilder::Art(engine::GameObject& parent, const UiArt::Picture& picture,
                              bool raycast) {
    engine::GameObject& go = Fill(parent.name() + "Art", parent.transform());
    auto* rt = go.GetComponent<engine::RectTransform>();
    // Fill stretched the anchors, so sizeDelta is added to the parent's size: a margin of 12 makes
    // the picture of a 200 wide parent 224 wide.
    rt->sizeDelta = {2 * picture.margin, 2 * picture.margin};
    auto& image = go.AddComponent<engine::Image>();
    image.sprite = picture.texture;
    image.raycastTarget = raycast;
    // Without a picture (nothing draws the scene) there is nothing to see either.
    if (!picture.texture) image.color.a = 0;
    return image;
}

OutlinedRichLabel& UiBuilder::Text(engine::GameObject& go, float minSize, float maxSize,
                                   engine::Color color) {
    auto& label = go.AddComponent<OutlinedRichLabel>();
    label.enableAutoSizing = true;
    label.fontSizeMin = minSize;
    label.fontSizeMax = maxSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.enableWordWrapping = true;
    label.raycastTarget = false;
    label.color = color;
    // Outline and shadow follow maxSize, not the size that auto sizing picks, with a floor of 3:
    // at 60 they are 4.2 and 4.8, at 30 both are 3.
    label.outlineWidth = std::max(3.f, maxSize * 0.07f);
    label.shadowOffset = {0, -std::max(3.f, maxSize * 0.08f)};
    return label;
}

LocalizedItem& UiBuilder::LocalizedText(engine::GameObject& go, const std::string& key,
                                        float minSize, float maxSize, engine::Color color) {
    Text(go, minSize, maxSize, color);
    auto& item = go.AddComponent<LocalizedItem>();
    item.stringId = key;
    return item;
}

engine::Button& UiBuilder::MakeButton(engine::GameObject& go, engine::Graphic& target) {
    auto& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &target;
    // Art leaves hits off unless asked, so the target is switched on here; otherwise the button
    // would have nothing to hit.
    target.raycastTarget = true;
    return button;
}

}  // namespace game
