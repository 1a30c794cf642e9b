#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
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

// Walks the canvases in draw order and keeps what it finds: the objects, their graphics and
// layout groups. Components are told apart by their kind bits; the walk watches every object
// it reaches, so that a change to one of them calls for the next walk.
struct UiWalker {
    UiSystem& ui;
    // A nested canvas that draws as a layer of its own, walked after the layers before it.
    struct Deferred {
        Transform* start;
        int parent;
        bool raycast;
    };
    std::vector<Deferred>& deferred;

    void NoteCanvas(const Canvas& c) {
        ui._canvasesSeen.push_back(
            {&c,
             {c.referenceResolution.x, c.referenceResolution.y, c.matchWidthOrHeight},
             {c.sortingOrder, c.overrideSorting, c.behindScene}});
    }

    void Walk(int layer, Transform& t, int parent, bool raycast, bool isLayerRoot) {
        GameObject& go = t.gameObject();
        go.Watch();
        if (!go.activeInHierarchy()) return;
        const Canvas* canvas = nullptr;
        const GraphicRaycaster* raycaster = nullptr;
        const RectMask* mask = nullptr;
        RectTransform* rect = nullptr;
        for (const auto& comp : go.components()) {
            const uint32_t k = comp->kinds();
            if (!canvas && (k & Canvas::kKind)) canvas = static_cast<const Canvas*>(comp.get());
            if (!raycaster && (k & GraphicRaycaster::kKind))
                raycaster = static_cast<const GraphicRaycaster*>(comp.get());
            if (!mask && (k & RectMask::kKind)) mask = static_cast<const RectMask*>(comp.get());
            if (!rect && (k & RectTransform::kKind)) rect = static_cast<RectTransform*>(comp.get());
        }
        if (canvas) {
            if (!canvas->enabled()) return;
            if (!isLayerRoot) NoteCanvas(*canvas);
            if (!isLayerRoot && canvas->overrideSorting) {
                const UiSystem::Layer& outer = ui._layers[static_cast<std::size_t>(layer)];
                ui._layers.push_back({outer.root, outer.scale, outer.height, outer.behindScene,
                                      canvas->sortingOrder, static_cast<int>(ui._layers.size()),
                                      0});
                deferred.push_back({&t, parent, raycast});
                return;
            }
            if (raycaster) raycast = raycaster->enabled();
        }
        const int index = static_cast<int>(ui._nodes.size());
        {
            UiSystem::Node n;
            n.transform = &t;
            n.rectTransform = rect;
            n.parent = parent;
            n.layer = layer;
            n.mask = mask && mask->enabled();
            n.raycast = raycast;
            n.firstItem = static_cast<int>(ui._items.size());
            ui._nodes.push_back(n);
        }
        const UiSystem::Layer& l = ui._layers[static_cast<std::size_t>(layer)];
        bool hasGroup = false;
        for (const auto& comp : go.components()) {
            const uint32_t k = comp->kinds();
            if (k & VerticalLayoutGroup::kKind) {
                auto* g = static_cast<VerticalLayoutGroup*>(comp.get());
                if (g->enabled()) {
                    ui._groups.push_back({g, {}, {}});
                    hasGroup = true;
                }
            }
            if (!(k & Graphic::kKind)) continue;
            auto* g = static_cast<Graphic*>(comp.get());
            if (!g->enabled()) continue;
            UiSystem::Item item;
            item.graphic = g;
            item.raycast = raycast && g->raycastTarget;
            item.sortingOrder = l.sortingOrder;
            item.layer = l.index;
            item.behindScene = l.behindScene;
            ui._items.push_back(item);
            ui._itemNodes.push_back(index);
        }
        UiSystem::Node& n = ui._nodes[static_cast<std::size_t>(index)];
        n.hasGroup = hasGroup;
        n.itemCount = static_cast<int>(ui._items.size()) - n.firstItem;
        for (Transform* child : t.children())
            Walk(layer, *child, index, raycast, false);
    }

    static uint64_t Bits(Vector2 v) {
        static_assert(sizeof v == sizeof(uint64_t));
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    // Takes the object's shape now into `seen`; whether it differs. Compared as bits, read
    // straight from the components: this runs for every kept object every frame.
    static bool Take(UiSystem::Shape& seen, const RectTransform* rt, const Transform& t) {
        const Vector3 s = t.localScale();
        const uint64_t now[6] = {rt ? Bits(rt->anchorMin) : 0, rt ? Bits(rt->anchorMax) : 0,
                                 rt ? Bits(rt->pivot) : 0,     rt ? Bits(rt->anchoredPosition) : 0,
                                 rt ? Bits(rt->sizeDelta) : 0, Bits({s.x, s.y})};
        uint64_t diff = 0;
        for (int i = 0; i < 6; ++i)
            diff |= now[i] ^ seen.bits[i];
        if (!diff) return false;
        std::memcpy(seen.bits, now, sizeof now);
        return true;
    }

    static detail::Placement PlacementOf(const UiSystem::Node& n) {
        detail::Placement p;
        p.scale = n.scale;
        p.offset = n.offset;
        p.rect = n.rect;
        return p;
    }
};

UiSystem& UiSystem::For(Scene& scene) {
    if (UiSystem* ui = scene.GetSystem<UiSystem>()) return *ui;
    UiSystem& ui = scene.AddSystem<UiSystem>();
    ui._scene = &scene;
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

void UiSystem::Register(Canvas& canvas) {
    std::erase_if(_canvases, [](const Handle<Canvas>& h) { return !h; });
    _canvases.emplace_back(&canvas);
    _scene = &canvas.scene();
    _stale = true;
}

bool UiSystem::CanvasesChanged() const {
    for (const CanvasSeen& seen : _canvasesSeen) {
        const Canvas& c = *seen.canvas;
        const float values[3] = {c.referenceResolution.x, c.referenceResolution.y,
                                 c.matchWidthOrHeight};
        const int flags[3] = {c.sortingOrder, c.overrideSorting, c.behindScene};
        // Bits on purpose: any change of a stored value counts, and a NaN equals itself.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(values, seen.values, sizeof values) != 0 ||
            std::memcmp(flags, seen.flags, sizeof flags) != 0)
            return true;
    }
    return false;
}

void UiSystem::Rebuild() {
    _stale = false;
    // Room for every window the game has open at once, so that opening one in play (the
    // shop's tiles, a reward window over the HUD) does not grow the lists.
    if (_nodes.capacity() == 0) {
        _nodes.reserve(512);
        _moved.reserve(512);
        _items.reserve(256);
        _itemNodes.reserve(256);
        _scratchItems.reserve(256);
        _scratchNodes.reserve(256);
        _layers.reserve(16);
        _sortOrder.reserve(16);
        _sortShift.reserve(16);
        _canvasesSeen.reserve(32);
        _groups.reserve(32);
        _groupRun.reserve(32);
    }
    _seenChanges = _scene ? _scene->watchedChanges() : 0;
    _seenScreen = _screen;
    _nodes.clear();
    _layers.clear();
    _items.clear();
    _itemNodes.clear();
    _canvasesSeen.clear();
    _groups.clear();
    _layoutPending = true;
    // Kept between walks so that a walk allocates nothing once the lists have grown.
    static std::vector<UiWalker::Deferred> deferred;
    deferred.clear();
    UiWalker w{*this, deferred};
    std::size_t roots = 0;
    for (const Handle<Canvas>& h : _canvases) {
        Canvas* c = h.Get();
        if (!c) continue;
        c->gameObject().Watch();
        if (!c->enabled() || !c->gameObject().activeInHierarchy() || !c->isRootCanvas()) continue;
        w.NoteCanvas(*c);
        _layers.push_back({c, c->scaleFactor(), c->canvasSize().y, c->behindScene, c->sortingOrder,
                           static_cast<int>(_layers.size()), 0});
        ++roots;
    }
    // Root canvases first, each from its own object; nested layers join the list as the walk
    // finds them and are walked after the layers before them.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].firstItem = static_cast<int>(_items.size());
        const std::size_t first = _nodes.size();
        if (i < roots) {
            Canvas* c = const_cast<Canvas*>(_layers[i].root);
            w.Walk(static_cast<int>(i), c->transform(), -1, false, true);
            if (_nodes.size() > first) _nodes[first].rootCanvas = c;
        } else {
            const UiWalker::Deferred d = deferred[i - roots];
            w.Walk(static_cast<int>(i), *d.start, d.parent, d.raycast, true);
        }
    }
    SortLayers();
    _moved.reserve(_nodes.capacity());
    _moved.assign(_nodes.size(), 1);
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        Node& n = _nodes[i];
        UiWalker::Take(n.shape, n.rectTransform, *n.transform);
        Place(i);
    }
    for (GroupSeen& g : _groups)
        NoteGroup(g);
}

void UiSystem::SortLayers() {
    // Usually one layer, already in order; then the items stay where the walk put them.
    auto before = [](const Layer& a, const Layer& b) {
        if (a.behindScene != b.behindScene) return a.behindScene;
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.index < b.index;
    };
    if (!std::is_sorted(_layers.begin(), _layers.end(), before)) {
        // Each layer's items move as one block; a node's graphics move with their layer.
        std::vector<Layer>& order = _sortOrder;
        std::vector<int>& shift = _sortShift;
        // Room as the lists have, so that a window adding a layer allocates nothing.
        order.reserve(_layers.capacity());
        shift.reserve(_layers.capacity());
        order.assign(_layers.begin(), _layers.end());
        std::sort(order.begin(), order.end(), before);
        _scratchItems.clear();
        _scratchNodes.clear();
        _scratchItems.reserve(_items.capacity());
        _scratchNodes.reserve(_itemNodes.capacity());
        shift.assign(_layers.size(), 0);
        for (const Layer& l : order) {
            const auto i = static_cast<std::size_t>(l.index);
            const int begin = l.firstItem;
            const int end =
                i + 1 < _layers.size() ? _layers[i + 1].firstItem : static_cast<int>(_items.size());
            shift[i] = static_cast<int>(_scratchItems.size()) - begin;
            _scratchItems.insert(_scratchItems.end(), _items.begin() + begin, _items.begin() + end);
            _scratchNodes.insert(_scratchNodes.end(), _itemNodes.begin() + begin,
                                 _itemNodes.begin() + end);
        }
        _items.swap(_scratchItems);
        _itemNodes.swap(_scratchNodes);
        for (Node& n : _nodes)
            n.firstItem += shift[static_cast<std::size_t>(n.layer)];
    }
}

void UiSystem::NoteGroup(GroupSeen& seen) {
    const VerticalLayoutGroup& g = *seen.group;
    const float values[5] = {g.padding.left, g.padding.right, g.padding.top, g.padding.bottom,
                             g.spacing};
    const int flags[3] = {static_cast<int>(g.childAlignment), g.childControlWidth,
                          g.fitHeightToContent};
    // Bits on purpose, as for the canvases.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (std::memcmp(values, seen.values, sizeof values) == 0 &&
        std::memcmp(flags, seen.flags, sizeof flags) == 0)
        return;
    std::memcpy(seen.values, values, sizeof values);
    std::memcpy(seen.flags, flags, sizeof flags);
    _layoutPending = true;
}

void UiSystem::Place(std::size_t index) {
    Node& n = _nodes[index];
    const Layer& layer = _layers[static_cast<std::size_t>(n.layer)];
    Rect clip;
    detail::Placement p;
    if (n.rootCanvas) {
        p = detail::RootPlacement(*n.rootCanvas);
        clip = {0, 0, _seenScreen.x, _seenScreen.y};
    } else {
        const Node& parent = _nodes[static_cast<std::size_t>(n.parent)];
        p = detail::ChildPlacement(UiWalker::PlacementOf(parent), *n.transform);
        clip = parent.clip;
    }
    n.scale = p.scale;
    n.offset = p.offset;
    n.rect = p.rect;
    const Rect r = p.CanvasRect();
    const float s = layer.scale;
    const Rect screen{r.x * s, (layer.height - r.yMax()) * s, r.width * s, r.height * s};
    if (n.mask) clip = Rect::Intersect(clip, screen);
    n.clip = clip;
    const float pixelScale = s * std::fabs(p.scale.y);
    const Vector2 rectSize = n.rectTransform ? p.rect.size() : Vector2{};
    for (int i = n.firstItem; i < n.firstItem + n.itemCount; ++i) {
        UiPaintArgs& paint = _items[static_cast<std::size_t>(i)].paint;
        paint.screenRect = screen;
        paint.clip = clip;
        paint.pixelScale = pixelScale;
        paint.rectSize = rectSize;
    }
}

void UiSystem::Refresh() {
    if (_stale || !_scene || _scene->watchedChanges() != _seenChanges ||
        !(_screen == _seenScreen) || CanvasesChanged()) {
        Rebuild();
        return;
    }
    // Parents come before their children: a moved parent moves everything below it.
    // The components are cold by the end of a frame: ask for those a few objects ahead.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        if (i + kAhead < _nodes.size()) {
            __builtin_prefetch(_nodes[i + kAhead].rectTransform);
            __builtin_prefetch(_nodes[i + kAhead].transform);
        }
        Node& n = _nodes[i];
        const bool changed = UiWalker::Take(n.shape, n.rectTransform, *n.transform);
        const bool moved = changed || (n.parent >= 0 && _moved[static_cast<std::size_t>(n.parent)]);
        _moved[i] = moved;
        if (!moved) continue;
        if (changed) {
            // A group's child changed size, or a group's own rectangle may have.
            if (n.parent >= 0 && _nodes[static_cast<std::size_t>(n.parent)].hasGroup)
                _layoutPending = true;
        }
        if (n.hasGroup) _layoutPending = true;
        Place(i);
    }
    for (GroupSeen& g : _groups)
        NoteGroup(g);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        item.raycast =
            _nodes[static_cast<std::size_t>(_itemNodes[i])].raycast && item.graphic->raycastTarget;
    }
}

void UiSystem::RunPendingLayout() {
    if (!_layoutPending) return;
    _layoutPending = false;
    if (_groups.empty()) return;
    _groupRun.clear();
    for (const GroupSeen& g : _groups)
        _groupRun.push_back(g.group);
    RunLayout(_groupRun);
    // What the groups moved is placed now; when they moved anything they run once more next
    // frame, until a run changes nothing.
    Refresh();
}

const std::vector<UiSystem::Item>& UiSystem::Collect() {
    Refresh();
    // Only hit tests read whether a graphic takes hits; drawing skips this.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        item.raycast =
            _nodes[static_cast<std::size_t>(_itemNodes[i])].raycast && item.graphic->raycastTarget;
    }
    return _items;
}

void UiSystem::UpdateLayout() {
    Refresh();
    _layoutPending = true;
    RunPendingLayout();
}

void UiSystem::Draw(UiPainter& painter) {
    Refresh();
    // Pictures shown for the first time (a window opening, the first frame) are painted on
    // workers while the frame draws those before them.
    for (const Item& item : _items)
        item.graphic->PaintAhead();
    bool clipSet = false;
    bool behind = false;
    Rect clip;
    for (const Item& item : _items) {
        const Rect& r = item.paint.screenRect;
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
    _scene = &scene;
    Refresh();
    RunPendingLayout();
    // Systems are only ever added: look the renderer up again only when one was.
    if (scene.SystemCount() != _seenSystems) {
        _seenSystems = scene.SystemCount();
        _renderer = scene.GetSystem<Renderer>();
    }
    if (_renderer) {
        RendererPainter painter(*_renderer);
        Draw(painter);
    }
}

}  // namespace engine
