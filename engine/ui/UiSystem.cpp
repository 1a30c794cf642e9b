/*
 * Turns the scene's canvases into one sorted list of visible graphics, which painting and hit
 * testing share, and carries one pointer press at a time from down to release. Draw reads the list
 * forwards and Raycast backwards, so what is painted last is hit first. Pointer calls find their
 * handlers by climbing from the hit object and hold the press and drag targets in handles until
 * EndPress clears them. In a frame, OnInput refreshes the screen size before following the
 * pointer, and OnEndOfFrame runs the layout before drawing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/detail/Placement.h"

namespace engine {

namespace {

// The first object from `from` up through its parents with an enabled component of kind I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

// Calls fn on every enabled component of kind I of the object, in order; components that a
// call destroys or disables are skipped.
template <class I, class Fn>
void Execute(GameObject* go, Fn fn) {
    if (!go) return;
    // On the stack: every press and release dispatches here. An object with more handlers of
    // one kind than that (none in the game) spills the rest into a list.
    constexpr std::size_t kOnStack = 8;
    // Handles are gathered before any call, because a handler may add or destroy components and
    // upset a walk over the live list.
    std::array<Handle<Component>, kOnStack> first;
    std::vector<Handle<Component>> rest;
    std::size_t count = 0;
    for (const auto& c : go->components()) {
        if (!dynamic_cast<I*>(c.get())) continue;
        if (count < kOnStack)
            first[count] = c.get();
        else
            rest.emplace_back(c.get());
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // With ten handlers, indices 0 to 7 come from the array, and 8 and 9 from rest[0] and
        // rest[1].
        Component* c = (i < kOnStack ? first[i] : rest[i - kOnStack]).Get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
    }
}

bool IsSelfOrBelow(const GameObject* go, const GameObject* ancestor) {
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

// Draws through the renderer's overlay.
class RendererPainter final : public UiPainter {
public:
    explicit RendererPainter(Renderer& r) : _r(r) {}
    void DrawRect(Vector2 topLeft, Vector2 size, Color color,
                  const std::shared_ptr<Texture>& texture) override {
        _r.DrawRect(topLeft, size, color, texture);
    }
    void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, Color color) override {
        _r.DrawText(utf8, topLeft, pixelSize, color);
    }
    // The renderer stacks its clips while a painter's new clip replaces the last one, so the old
    // one is popped first and at most one is pushed.
    void SetClip(const Rect& clip) override {
        ClearClip();
        _r.PushClip(clip.min(), clip.size());
        _clipped = true;
    }
    void ClearClip() override {
        if (_clipped) _r.PopClip();
        _clipped = false;
    }
    void SetBehindScene(bool behind) override { _r.SetOverlayBehindScene(behind); }

private:
    Renderer& _r;
    bool _clipped = false;
};

}  // namespace

// Walks canvases in draw order and collects what is visible (and the layout groups in it).
struct UiWalker {
    struct Layer {
        const Canvas* root;  // the root canvas whose scale and screen apply
        float scale;         // its scale factor and height in reference units, worked out once
        float height;
        Transform* start;  // the canvas object the layer starts at
        detail::Placement placement;
        Rect clip;
        bool raycast;
        int sortingOrder;
        // Position in the layer list; it settles the order between layers of equal sortingOrder.
        int index;
    };

    // Either list may be null; the walk then skips collecting that kind.
    std::vector<UiSystem::Item>* items;
    std::vector<VerticalLayoutGroup*>* groups;
    std::vector<Layer>& layers;

    // Appends parents before children, which is the paint order inside a layer. The clip and
    // raycast values are copies, so a change made here reaches this object and its descendants but
    // not its siblings.
    void Walk(const Layer& layer, Transform& t, const detail::Placement& p, Rect clip, bool raycast,
              bool isLayerRoot) {
        GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        if (const Canvas* c = go.GetComponent<Canvas>()) {
            if (!c->enabled()) return;
            // A nested canvas with its own sorting is put off as a new layer that keeps the
            // placement, clip and raycast reached so far. When CollectInto walks it later,
            // isLayerRoot stops it from being put off again.
            if (!isLayerRoot && c->overrideSorting) {
                layers.push_back({layer.root, layer.scale, layer.height, &t, p, clip, raycast,
                                  c->sortingOrder, static_cast<int>(layers.size())});
                return;
            }
            // A nested canvas without a raycaster keeps the setting from above.
            if (const auto* r = go.GetComponent<GraphicRaycaster>()) raycast = r->enabled();
        }
        const Rect r = p.CanvasRect();
        const float s = layer.scale;
        // Canvas y points up and screen y down, so the top edge is measured from the canvas
        // height. With height 1920, scale 0.5 and yMax 1800, it lands at (1920 - 1800) × 0.5 = 60
        // pixels.
        const Rect screen{r.x * s, (layer.height - r.yMax()) * s, r.width * s, r.height * s};
        if (const auto* mask = go.GetComponent<RectMask>(); mask && mask->enabled())
            clip = Rect::Intersect(clip, screen);
        for (const auto& comp : go.components()) {
            if (groups)
                if (auto* g = dynamic_cast<VerticalLayoutGroup*>(comp.get()); g && g->enabled())
                    groups->push_back(g);
            if (!items) continue;
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->enabled()) continue;
            UiSystem::Item item;
            item.graphic = g;
            item.paint.screenRect = screen;
            item.paint.clip = clip;
            // A vertical flip makes the scale negative; fabs keeps the text size positive.
            item.paint.pixelScale = s * std::fabs(p.scale.y);
            item.raycast = raycast && g->raycastTarget;
            item.sortingOrder = layer.sortingOrder;
            item.layer = layer.index;
            item.behindScene = layer.root->behindScene;
            items->push_back(item);
        }
        for (Transform* child : t.children())
            Walk(layer, *child, detail::ChildPlacement(p, *child), clip, raycast, false);
    }
};

UiSystem& UiSystem::For(Scene& scene) {
    if (UiSystem* ui = scene.GetSystem<UiSystem>()) return *ui;
    UiSystem& ui = scene.AddSystem<UiSystem>();
    ui.AttachInput(scene.GetOrAddSystem<InputSystem>());
    return ui;
}

void UiSystem::AttachInput(InputSystem& input) {
    // Attaching the same input twice would add the listeners again, and each event would arrive
    // twice.
    if (_input == &input) return;
    _input = &input;
    input.SetOverUiTest([this](Vector2 p) { return IsOverUi(p); });
    input.fingerDown.AddListener([this](const Finger& f) {
        PointerDown(f.screenPosition);
        _pressFromInput = _down;
    });
    input.fingerUp.AddListener([this](const Finger& f) { PointerUp(f.screenPosition); });
}

// Drops the handles of destroyed canvases so the list does not keep growing. The order of
// registration decides between root canvases of equal sortingOrder.
void UiSystem::Register(Canvas& canvas) {
    std::erase_if(_canvases, [](const Handle<Canvas>& h) { return !h; });
    _canvases.emplace_back(&canvas);
}

void UiSystem::CollectInto(std::vector<Item>* items, std::vector<VerticalLayoutGroup*>* groups) {
    // Kept between frames so that a steady frame allocates nothing.
    static std::vector<UiWalker::Layer> layers;
    if (layers.capacity() == 0) layers.reserve(64);  // every canvas the game has, with room
    layers.clear();
    UiWalker w{items, groups, layers};
    const Rect screen{0, 0, _screen.x, _screen.y};
    for (const Handle<Canvas>& h : _canvases) {
        Canvas* c = h.Get();
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy() || !c->isRootCanvas())
            continue;
        // A root starts with the whole screen as its clip and takes no hits until the walk finds
        // an enabled GraphicRaycaster.
        w.layers.push_back({c, c->scaleFactor(), c->canvasSize().y, &c->transform(),
                            detail::RootPlacement(*c), screen, false, c->sortingOrder,
                            static_cast<int>(w.layers.size())});
    }
    // Layers found inside others join the list as the walk goes.
    for (std::size_t i = 0; i < w.layers.size(); ++i) {
        // Copied, because the walk may push more layers and move the list's storage.
        const UiWalker::Layer layer = w.layers[i];
        w.Walk(layer, *layer.start, layer.placement, layer.clip, layer.raycast, true);
    }
    // Usually one layer, already in order; a stable sort would allocate every frame.
    auto before = [](const Item& a, const Item& b) {
        // Items behind the scene come first whatever their sortingOrder, so Draw leaves that state
        // just once.
        if (a.behindScene != b.behindScene) return a.behindScene;
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.layer < b.layer;
    };
    // Items of one layer compare as equal, so the sort must be stable to keep their depth-first
    // order.
    if (items && !std::is_sorted(items->begin(), items->end(), before))
        std::stable_sort(items->begin(), items->end(), before);
}

// The returned list belongs to the system and is overwritten by the next Collect, including those
// made by Raycast and Draw.
const std::vector<UiSystem::Item>& UiSystem::Collect() {
    _items.clear();
    CollectInto(&_items, nullptr);
    return _items;
}

void UiSystem::UpdateLayout() {
    _groups.clear();
    CollectInto(nullptr, &_groups);
    RunLayout(_groups);
}

void UiSystem::Draw(UiPainter& painter) {
    Collect();
    // Pictures shown for the first time (a window opening, the first frame) are painted on
    // workers while the frame draws those before them.
    for (const Item& item : _items)
        item.graphic->PaintAhead();
    // Forces the first SetClip even if the first item's clip equals the default Rect.
    bool clipSet = false;
    bool behind = false;
    Rect clip;
    for (const Item& item : _items) {
        const Rect& r = item.paint.screenRect;
        // Graphics wholly outside their clip are skipped, but one with a rectangle of zero width
        // and height is still asked to paint.
        if (!r.Overlaps(item.paint.clip) && !(r.width == 0 && r.height == 0)) continue;
        if (item.behindScene != behind) {
            behind = item.behindScene;
            painter.SetBehindScene(behind);
        }
        // Graphics under the same masks share one clip.
        if (!clipSet || item.paint.clip != clip) {
            clip = item.paint.clip;
            clipSet = true;
            painter.SetClip(clip);
        }
        item.graphic->Paint(painter, item.paint);
    }
    if (clipSet) painter.ClearClip();
    if (behind) painter.SetBehindScene(false);
}

// Collects afresh, so the answer follows objects moved or hidden since the last frame.
Graphic* UiSystem::Raycast(Vector2 p) {
    const auto& items = Collect();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycast && it->paint.clip.Contains(p) && it->paint.screenRect.Contains(p))
            return it->graphic;
    return nullptr;
}

GameObject* UiSystem::Hit(Vector2 p) {
    Graphic* g = Raycast(p);
    return g ? &g->gameObject() : nullptr;
}

// Copies the press state as it stands, so callers must set _pressPosition and _delta first.
PointerEventData UiSystem::Data(Vector2 position) const {
    PointerEventData d;
    d.position = position;
    d.pressPosition = _pressPosition;
    d.delta = _delta;
    return d;
}

void UiSystem::PointerDown(Vector2 position) {
    if (_down) return;  // one pointer
    _down = true;
    _dragging = false;
    _eligibleForClick = true;
    // A press begins inside its target, so the first hover event it can bring is an exit.
    _pressInside = true;
    _pressPosition = _lastPosition = position;
    _delta = {};
    GameObject* over = Hit(position);
    const PointerEventData data = Data(position);
    // The nearest pointer-down handler takes the press. Without one, the nearest click handler
    // becomes the target, so that it can still get the click on release.
    GameObject* press = FindHandler<IPointerDownHandler>(over);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    else
        press = FindHandler<IPointerClickHandler>(over);
    _press = press;
    // The drag target is looked up separately, so a button can hold the press while an object
    // above it waits for a drag.
    GameObject* drag = FindHandler<IDragHandler>(over);
    _drag = drag;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void UiSystem::SetPressInside(bool inside, const PointerEventData& data) {
    if (inside == _pressInside) return;
    _pressInside = inside;
    Execute<IPointerHoverHandler>(_press.Get(), [&](IPointerHoverHandler& h) {
        if (inside)
            h.OnPointerEnter(data);
        else
            h.OnPointerExit(data);
    });
}

void UiSystem::PointerMove(Vector2 position) {
    if (!_down) return;
    _delta = position - _lastPosition;
    _lastPosition = position;
    // A still pointer stops here once a drag is running or when nothing can be dragged. While a
    // drag is pending, the hover and distance tests run again.
    if (_delta == Vector2{} && (_dragging || !_drag)) return;
    const PointerEventData data = Data(position);
    if (GameObject* press = _press.Get()) SetPressInside(IsSelfOrBelow(Hit(position), press), data);
    // Distance is measured straight from the press point, not along the path. With a threshold of
    // 10, moving 6 pixels out and back starts nothing, while 6 across and 8 down gives exactly 10
    // and starts the drag.
    if (!_dragging && _drag && Vector2::Distance(position, _pressPosition) >= dragThreshold) {
        _dragging = true;
        Execute<IDragHandler>(_drag.Get(), [&](IDragHandler& h) { h.OnBeginDrag(data); });
        // The drag takes the press over: what was pressed lets go and gets no click.
        if (_press.Get() && _press != _drag) {
            // With _press reset after this, EndPress has no target left and sends no second
            // OnPointerUp. An object that is both press and drag target keeps its press until the
            // release.
            Execute<IPointerUpHandler>(_press.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            _press.Reset();
        }
        _eligibleForClick = false;
    }
    // The move that starts a drag sends OnBeginDrag and then, if the pointer moved, OnDrag with
    // the same data.
    if (_dragging && _delta != Vector2{})
        Execute<IDragHandler>(_drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiSystem::PointerUp(Vector2 position) {
    if (!_down) return;
    // The final move is handled first, so a release far from the last position can still start a
    // drag and give up the click.
    PointerMove(position);
    EndPress(position, true);
}

void UiSystem::PointerCancel() {
    if (!_down) return;
    EndPress(_lastPosition, false);
}

// Handlers hear of the release, the click and the end of the drag in that order. The state is
// cleared after them, so isPointerDown still returns true during these calls.
void UiSystem::EndPress(Vector2 position, bool click) {
    _delta = {};
    const PointerEventData data = Data(position);
    GameObject* press = _press.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The release must land where the nearest click handler is the pressed object itself. A click
    // handler above a separate pointer-down handler therefore gets no click.
    if (click && press && _eligibleForClick &&
        FindHandler<IPointerClickHandler>(Hit(position)) == press)
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (_dragging) Execute<IDragHandler>(_drag.Get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
    _down = _dragging = _eligibleForClick = _pressFromInput = false;
    _press.Reset();
    _drag.Reset();
}

void UiSystem::OnInput(Scene&) {
    if (_window) {
        int w = 0, h = 0;
        _window->DrawableSize(w, h);
        // An empty drawable keeps the last known size.
        if (w > 0 && h > 0) _screen = {static_cast<float>(w), static_cast<float>(h)};
    }
    // A press begun by a direct call is left alone, since the input's pointer does not drive it.
    if (!_input || !_down || !_pressFromInput) return;
    // A touch the system took away ends without a release.
    if (!_input->IsPointerDown())
        PointerCancel();
    else
        PointerMove(_input->finger().screenPosition);
}

void UiSystem::OnEndOfFrame(Scene& scene) {
    // Layout comes first so that Draw collects the rectangles it leaves; without a Renderer it
    // still runs.
    UpdateLayout();
    if (Renderer* renderer = scene.GetSystem<Renderer>()) {
        RendererPainter painter(*renderer);
        Draw(painter);
    }
}

}  // namespace engine
