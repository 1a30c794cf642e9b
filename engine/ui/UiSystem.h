#pragma once

#include <cstdint>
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
class RectTransform;
class Renderer;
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
//
// What is visible, where, is kept between frames: the tree is walked again only after a
// watched object changed (activation, components, enabled flags, parents and children; see
// GameObject::Watch), a canvas's settings or the screen changed; otherwise a pass over the
// kept objects places again those whose rectangle or scale changed, with what is below them,
// and the layout groups run only when something they depend on moved.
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
    // Brings the kept list up to date with the tree (Raycast, Draw and Collect do this).
    void Refresh();
    // Paints every visible graphic in draw order.
    void Draw(UiPainter& painter);

    // What is visible now, in draw order (brought up to date by Raycast and Draw).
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
    // What a placement is worked out from, besides the parent's, as bits: the rect
    // transform's anchors, pivot, anchored position and size delta, and the local scale.
    struct Shape {
        uint64_t bits[6] = {};
    };
    // One object under a canvas, as the last walk found it.
    struct Node {
        Transform* transform = nullptr;
        RectTransform* rectTransform = nullptr;  // null: it shares its parent's rectangle
        const Canvas* rootCanvas = nullptr;      // set when it is a root canvas's own object
        int parent = -1;                         // the node it is placed in
        int layer = 0;
        int firstItem = 0, itemCount = 0;  // its graphics, in the item list
        bool mask = false;                 // an enabled rect mask clips it and what is below
        bool raycast = false;              // under an enabled raycaster
        bool hasGroup = false;             // carries an enabled layout group
        Shape shape;
        // Its placement: canvas space = own space * scale + offset; rect in its own space.
        Vector2 scale{1, 1}, offset;
        Rect rect;
        Rect clip;  // what is left visible for its graphics and its children
    };
    struct Layer {
        const Canvas* root;  // the root canvas whose scale and screen apply
        float scale;
        float height;
        bool behindScene;
        int sortingOrder;
        int index;
        int firstItem;  // in walk order, then in draw order
    };
    // A canvas's settings the walk depended on.
    struct CanvasSeen {
        const Canvas* canvas;
        float values[3];  // reference resolution, match
        int flags[3];     // sorting order, override sorting, behind the scene
    };
    struct GroupSeen {
        VerticalLayoutGroup* group;
        float values[5];  // padding, spacing
        int flags[3];     // alignment, child control width, fit height
    };

    void Rebuild();
    // Puts the layers, and their items with them, in drawing order.
    void SortLayers();
    void Place(std::size_t node);
    void NoteGroup(GroupSeen& group);
    bool CanvasesChanged() const;
    void RunPendingLayout();
    GameObject* Hit(Vector2 p);
    PointerEventData Data(Vector2 position) const;
    void SetPressInside(bool inside, const PointerEventData& data);
    void EndPress(Vector2 position, bool click);

    Scene* _scene = nullptr;
    InputSystem* _input = nullptr;
    const Window* _window = nullptr;
    Vector2 _screen{1080, 1920};
    std::vector<Handle<Canvas>> _canvases;

    // The kept walk: valid while the scene's watched changes, the screen and the canvases'
    // settings are what they were.
    bool _stale = true;
    uint32_t _seenChanges = 0;
    Vector2 _seenScreen;
    std::vector<Node> _nodes;
    std::vector<Layer> _layers;
    std::vector<Item> _items;
    std::vector<int> _itemNodes;  // the node of each item
    std::vector<CanvasSeen> _canvasesSeen;
    std::vector<GroupSeen> _groups;
    std::vector<VerticalLayoutGroup*> _groupRun;  // RunLayout's list, kept for its room
    std::vector<char> _moved;                     // per node, in one Refresh
    std::vector<Item> _scratchItems;
    // SortLayers' scratch, made room for with the lists.
    std::vector<Layer> _sortOrder;
    std::vector<int> _sortShift;
    std::vector<int> _scratchNodes;
    bool _layoutPending = true;
    std::size_t _seenSystems = 0;
    Renderer* _renderer = nullptr;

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
