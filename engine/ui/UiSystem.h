#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputSystem;
class Scene;
class Transform;
class VerticalLayoutGroup;
class Window;

// The user interface's share of the frame: finds what is drawn where, answers which control
// a screen point lands on, turns the pointer into presses, clicks and drags on controls, lays
// out the layout groups at the end of the frame and paints the canvases through the renderer
// (when the scene has one) after the 3D scene.
//
// Draw order: root canvases (and nested canvases that override sorting) by sorting order,
// then by the order they were made; inside a canvas, the hierarchy depth first, parents
// before children, earlier siblings before later ones. Hit testing walks the same list from
// the top: the first graphic that is a raycast target, under an enabled raycaster, inside
// any mask and containing the point takes the hit and hides everything below it.
class UiSystem : public SceneSystem {
public:
    // The scene's UI system, made on first use and joined to the scene's input.
    static UiSystem& For(Scene& scene);

    // The drawable in pixels (1080 × 1920 until told otherwise).
    void SetScreenSize(Vector2 pixels) { _screen = pixels; }
    Vector2 screenSize() const { return _screen; }
    // Follows the window's drawable size from then on (null: stop).
    void AttachWindow(const Window* window) { _window = window; }
    // Installs the over-UI test and listens to the pointer (For does this).
    void AttachInput(InputSystem& input);

    // The graphic that takes a hit at the screen point; null when the point is over no control.
    Graphic* Raycast(Vector2 screenPoint);
    bool IsOverUi(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // The pointer, in screen pixels. The attached input calls these; a press begun here
    // directly lasts until PointerUp or PointerCancel.
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // The system took the touch: the press ends without a click.
    void PointerCancel();
    bool isPointerDown() const { return _down; }
    // Movement in screen pixels before a press becomes a drag.
    float dragThreshold = 10;

    // Lays out every visible layout group now.
    void UpdateLayout();
    // Paints every visible graphic in draw order.
    void Draw(UiPainter& painter);

    // What is visible now, in draw order (rebuilt by Raycast and Draw).
    struct Item {
        Graphic* graphic = nullptr;
        UiPaintArgs paint;
        bool raycast = false;  // takes hits: raycast target under an enabled raycaster
        int sortingOrder = 0;
        int layer = 0;
        bool behindScene = false;  // its root canvas draws behind the 3D scene
    };
    const std::vector<Item>& Collect();

    void Register(Canvas& canvas);

    void OnInput(Scene& scene) override;
    void OnEndOfFrame(Scene& scene) override;

private:
    friend struct UiWalker;
    void CollectInto(std::vector<Item>* items, std::vector<VerticalLayoutGroup*>* groups);
    GameObject* Hit(Vector2 p);
    PointerEventData Data(Vector2 position) const;
    void SetPressInside(bool inside, const PointerEventData& data);
    void EndPress(Vector2 position, bool click);

    InputSystem* _input = nullptr;
    const Window* _window = nullptr;
    Vector2 _screen{1080, 1920};
    std::vector<Handle<Canvas>> _canvases;
    std::vector<Item> _items;
    std::vector<VerticalLayoutGroup*> _groups;

    // The press in progress.
    bool _down = false;
    bool _dragging = false;
    bool _eligibleForClick = false;
    bool _pressInside = false;
    bool _pressFromInput = false;  // then it follows the input's pointer between events
    Handle<GameObject> _press;     // what took the press (and gets the click)
    Handle<GameObject> _drag;      // what a drag would go to
    Vector2 _pressPosition, _lastPosition, _delta;
};

}  // namespace engine
