#pragma once

#include <string>

#include "LocaleFixture.h"
#include "engine/ui/Ui.h"

namespace game::testing {

// A locale fixture with a user interface: a screen-filling canvas at the reference size
// (one canvas unit per pixel) and labels placed on it by their centre.
struct LabelScene : LocaleFixture {
    engine::HeadlessDriver driver{scene};
    engine::UiSystem& ui = engine::UiSystem::For(scene);
    engine::GameObject* canvas = nullptr;

    explicit LabelScene(std::string contentRoot = TWOFOLD_TEST_DATA_DIR "/localisation")
        : LocaleFixture(std::move(contentRoot)) {
        ui.SetScreenSize({1080, 1920});
        canvas = &scene.CreateObject("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    // An object on the canvas with its rectangle; the caller adds the label and the item
    // between BeginBuild and EndBuild so that the item wakes with its fields set.
    engine::GameObject& Object(const std::string& name, engine::Vector2 position,
                               engine::Vector2 size) {
        engine::GameObject& go = scene.CreateObject(name, &canvas->transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return go;
    }

    engine::RichLabel& Rich(engine::GameObject& go, float maxSize, float minSize = 10) {
        auto& label = go.AddComponent<engine::RichLabel>();
        label.text = "scene text";
        label.enableAutoSizing = true;
        label.fontSizeMin = minSize;
        label.fontSizeMax = maxSize;
        return label;
    }
};

}  // namespace game::testing
