// The background picture covers its canvas keeping its shape, and goes when it has none.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/presentation/BackgroundController.h"

namespace game {
namespace {

TEST(Background, ThePictureCoversTheCanvasAndOverflowsOnOneAxis) {
    const struct {
        engine::Vector2 canvas;
        float aspect;  // height / width
        engine::Vector2 size;
    } cases[] = {
        {{1080, 1920}, 2.f, {1080, 2160}},           // taller than the screen: overflows below
        {{1080, 1920}, 1.f, {1920, 1920}},           // square: overflows at the sides
        {{1080, 2340}, 16.f / 9, {1316.25f, 2340}},  // a long phone
        {{1080, 1920}, 16.f / 9, {1080, 1920}},      // the same shape: an exact fit
    };
    for (const auto& c : cases) {
        const engine::Vector2 s = BackgroundController::CoverSize(c.canvas, c.aspect);
        EXPECT_NEAR(s.x, c.size.x, 0.01f) << c.aspect;
        EXPECT_NEAR(s.y, c.size.y, 0.01f) << c.aspect;
    }
}

TEST(Background, APictureIsSizedAndShownAndNoneHidesIt) {
    engine::Scene scene;
    engine::UiSystem::For(scene).SetScreenSize({1080, 1920});
    engine::GameObject& go = scene.CreateObject("canvas");
    go.AddComponent<engine::RectTransform>();
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.behindScene = true;
    auto& controller = go.AddComponent<BackgroundController>();
    engine::GameObject& picture = scene.CreateObject("picture", &go.transform());
    auto& rt = picture.AddComponent<engine::RectTransform>();
    auto& image = picture.AddComponent<engine::Image>();
    controller._parentCanvas = &canvas;
    controller._backgroundImage = &image;
    scene.RunFrame(0);

    controller.SetBackground(std::make_shared<engine::Texture>(1000, 2000));
    EXPECT_TRUE(picture.activeSelf());
    EXPECT_EQ(rt.sizeDelta, (engine::Vector2{1080, 2160}));
    engine::UiSystem::For(scene).SetScreenSize({2000, 2000});  // the window turns square
    scene.RunFrame(0.016f);
    EXPECT_EQ(rt.sizeDelta, BackgroundController::CoverSize(canvas.canvasSize(), 2))
        << "fitted again when the screen changes";
    EXPECT_NE(rt.sizeDelta.y, 2160);

    controller.SetBackground(std::shared_ptr<engine::Texture>());
    EXPECT_FALSE(picture.activeSelf());
    EXPECT_EQ(image.sprite, nullptr);
}

}  // namespace
}  // namespace game
