/*
 * Gives the UI tests a ready scene and a painter that records instead of drawing. UiScene sets the
 * screen size, builds a root canvas and offers helpers that create controls and feed pointer
 * events, running a frame after each gesture. RecordingPainter is passed to UiSystem::Draw and
 * keeps the calls in painting order for later inspection.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace uitest {

using namespace engine;

// A scene with a screen-filling root canvas (with its raycaster) at a chosen screen size.
struct UiScene : ::testing::Test {
    // Must stay the first member: the driver and both systems are initialised from it, and members
    // are constructed in order of declaration.
    Scene scene;
    HeadlessDriver driver{scene};
    InputSystem& input = scene.AddSystem<InputSystem>();
    UiSystem& ui = UiSystem::For(scene);
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    UiScene() {
        // Tests that keep this size get one pixel per reference unit, so canvas lengths and screen
        // lengths agree.
        ui.SetScreenSize({1080, 1920});
        canvasObject = &MakeCanvas("canvas", 0);
        canvas = canvasObject->GetComponent<Canvas>();
    }

    // A null parent makes a root canvas here, whereas in MakeRect and Make it means the fixture's
    // own canvas.
    GameObject& MakeCanvas(const std::string& name, int order, Transform* parent = nullptr) {
        GameObject& go = scene.CreateObject(name, parent);
        go.AddComponent<RectTransform>();
        Canvas& c = go.AddComponent<Canvas>();
        c.sortingOrder = order;
        go.AddComponent<GraphicRaycaster>();
        return go;
    }

    // A child rectangle pinned by its centre to the parent's centre.
    static RectTransform& Place(GameObject& go, Vector2 position, Vector2 size) {
        // An existing RectTransform is reused, so an object can be placed again. Anchors and pivot
        // are left alone; centred placement relies on their defaults.
        RectTransform* rt = go.GetComponent<RectTransform>();
        if (!rt) rt = &go.AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return *rt;
    }

    RectTransform& MakeRect(const std::string& name, Vector2 position, Vector2 size,
                            Transform* parent = nullptr) {
        GameObject& go = scene.CreateObject(name, parent ? parent : &canvasObject->transform());
        return Place(go, position, size);
    }

    template <class T>
    T& Make(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject& go = scene.CreateObject(name, parent ? parent : &canvasObject->transform());
        // The rectangle is added before the component, so T finds a RectTransform already on its
        // object.
        Place(go, position, size);
        return go.AddComponent<T>();
    }

    // A tap through the input system, as the platform would deliver it.
    void Tap(Vector2 p) {
        // Press and release arrive within the same frame, so the UI has to handle both in one
        // update and not miss the short press.
        input.Feed({PointerPhase::Down, p, 0});
        input.Feed({PointerPhase::Up, p, 0.05});
        driver.RunFrame();
    }
    // The pointer stays down after the frame, which lets a test look at the pressed state before
    // it calls Release.
    void Press(Vector2 p) {
        input.Feed({PointerPhase::Down, p, 0});
        driver.RunFrame();
    }
    void MoveTo(Vector2 p) {
        input.Feed({PointerPhase::Move, p, 0});
        driver.RunFrame();
    }
    void Release(Vector2 p) {
        input.Feed({PointerPhase::Up, p, 0});
        driver.RunFrame();
    }
};

// Records what the UI paints.
struct RecordingPainter : UiPainter {
    // Filled in by position in DrawRect and DrawText, so a change in the order of the fields has
    // to be made there too.
    struct Call {
        bool text = false;
        Vector2 topLeft, size;
        Color color;
        std::shared_ptr<Texture> texture;
        std::string utf8;
        float pixelSize = 0;
        Rect clip;  // the clip set when the call was made; zero size when none
    };
    // Calls pile up over several draws; use a new painter to look at one draw alone.
    std::vector<Call> calls;
    Rect clip;
    int clipsSet = 0;

    void DrawRect(Vector2 topLeft, Vector2 size, Color color,
                  const std::shared_ptr<Texture>& texture) override {
        calls.push_back({false, topLeft, size, color, texture, {}, 0, clip});
    }
    void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, Color color) override {
        // The text is copied into a string because a view need not outlive the call.
        calls.push_back({true, topLeft, {}, color, nullptr, std::string(utf8), pixelSize, clip});
    }
    void SetClip(const Rect& r) override {
        clip = r;
        ++clipsSet;
    }
    void ClearClip() override { clip = {}; }
};

}  // namespace uitest
