/*
 * Keeps the elements of all drawn canvases in one flat list and routes pointer input to the
 * objects under it. Canvases are sorted, each layout is brought up to date and its rebuilt
 * elements spliced in, and looks are refreshed last; stale flags let reads skip the sorting and
 * the looks. Raycasts bring the list up to date, then walk it from the end, where the topmost
 * elements are. Press, move and release share one record per held pointer, made by the press and
 * removed by the release.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

// Handlers on one object that may receive an event: enabled components of an
// active object, as they are when the event is sent.
template <class H>
std::vector<H*> handlersOn(GameObject& go) {
    // Handler interfaces are not derived from Component, so each component is cast across to the
    // wanted one.
    std::vector<H*> out;
    for (auto& c : go.components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

// The object itself or its nearest ancestor with a handler of that kind.
template <class H>
GameObject* handlerObject(GameObject* from) {
    // Disabled handlers do not stop the climb: a press on a plain label inside a button reaches
    // the button.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (!handlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

}  // namespace

// --- Canvases and layout ---

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps one entry.
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
        canvases_.emplace_back(canvas);
    orderStale_ = looksStale_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, Ref<Canvas>(canvas));
    orderStale_ = looksStale_ = true;
}

void UiSystem::sortCanvases() {
    // Entries whose canvas is gone leave first, because the loop below uses each pointer without a
    // null test.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*>& order = order_;  // kept: this runs every frame
    order.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;  // drawn with its parent canvas
        order.push_back(c);
    }
    // Canvases with equal sortingOrder keep the order they were added in.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    orderStale_ = false;
    const bool same = order.size() == drawn_.size() &&
                      std::equal(order.begin(), order.end(), drawn_.begin(),
                                 [](const Canvas* c, const Drawn& d) { return d.layout->canvas() == c; });
    if (same) return;
    // Each canvas keeps its layout object; the draw list is put together again.
    std::vector<Drawn> next;
    for (Canvas* c : order) {
        // Layouts already moved out in this loop leave null pointers behind in drawn_, hence the
        // test of d.layout.
        auto it = std::find_if(drawn_.begin(), drawn_.end(),
                               [&](const Drawn& d) { return d.layout && d.layout->canvas() == c; });
        Drawn d;
        d.layout = it != drawn_.end() ? std::move(it->layout) : std::make_unique<CanvasLayout>(*c, stats_);
        // The element list is emptied below, so every layout has to deliver its elements again in
        // the next catchUp.
        d.layout->invalidate();
        next.push_back(std::move(d));
    }
    drawn_ = std::move(next);
    elements_.clear();
    looksStale_ = true;
}

// Each Drawn owns the run of count elements starting at first, and the runs follow one another in
// canvas order. A result other than Unchanged or Rebuilt keeps the elements and only asks for new
// looks.
void UiSystem::catchUp() {
    for (std::size_t k = 0; k < drawn_.size(); ++k) {
        Drawn& d = drawn_[k];
        const CanvasLayout::Result r = d.layout->update(screen_, fresh_);
        if (r == CanvasLayout::Result::Unchanged) continue;
        looksStale_ = true;
        if (r != CanvasLayout::Result::Rebuilt) continue;
        // Splice the canvas's new elements in where its old ones were.
        const auto at = elements_.begin() + static_cast<std::ptrdiff_t>(d.first);
        // Erasing invalidates the old iterator, so the insert uses the one that erase returns.
        const auto gap = elements_.erase(at, at + static_cast<std::ptrdiff_t>(d.count));
        elements_.insert(gap, std::make_move_iterator(fresh_.begin()), std::make_move_iterator(fresh_.end()));
        d.count = fresh_.size();
        fresh_.clear();
        // With runs of 3, 4 and 2 the starts are 0, 3 and 7; when the first run grows to 5, the
        // later starts become 5 and 9.
        for (std::size_t j = k + 1; j < drawn_.size(); ++j) drawn_[j].first = drawn_[j - 1].first + drawn_[j - 1].count;
    }
}

// The canvases stay registered, so the next sort builds new layouts for them.
void UiSystem::forgetLayouts() {
    drawn_.clear();
    elements_.clear();
    orderStale_ = looksStale_ = true;
}

void UiSystem::refreshLooks() {
    for (Drawn& d : drawn_) d.layout->refreshLooks(elements_.data() + d.first, elements_);
    looksStale_ = false;
}

void UiSystem::layout(World& world) {
    world_ = &world;
    // The screen size is read first because the layouts are updated against it in catchUp.
    if (const Input* in = world.system<Input>())
        screen_ = {static_cast<float>(in->screenWidth()), static_cast<float>(in->screenHeight())};
    sortCanvases();
    catchUp();
    refreshLooks();
}

const std::vector<UiSystem::Element>& UiSystem::elements() {
    ensureFresh();
    return elements_;
}

// --- Raycasts ---

void UiSystem::ensureFresh() {
    // Sorting can replace drawn_ and empty the list, and catchUp can make looks stale, so the
    // order of these three steps matters. catchUp runs on every read, as each layout reports for
    // itself whether it changed.
    if (orderStale_) sortCanvases();
    catchUp();
    if (looksStale_) refreshLooks();
}

Graphic* UiSystem::raycast(Vec2 screen) {
    ensureFresh();
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = *it;
        if (!e.raycast || !e.hittable) continue;
        // For an upright rect of 200 by 100 pixels with its origin at (50, 50), the point (150,
        // 75) gives (0.5, 0.25), which is inside. The edges count as inside too.
        const Vec2 u = e.toUnit * (screen - e.origin);
        if (u.x < 0 || u.y < 0 || u.x > 1 || u.y > 1) continue;
        Graphic* g = e.graphic.get();
        // The graphic is asked again because it may have been switched off or destroyed since its
        // element was made.
        if (g && g->raycastTarget && g->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

// Applies the same tests as raycast but goes on past the first hit, so the result runs from
// topmost to bottommost.
std::vector<Graphic*> UiSystem::raycastAll(Vec2 screen) {
    ensureFresh();
    std::vector<Graphic*> out;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = *it;
        if (!e.raycast || !e.hittable) continue;
        const Vec2 u = e.toUnit * (screen - e.origin);
        if (u.x < 0 || u.y < 0 || u.x > 1 || u.y > 1) continue;
        Graphic* g = e.graphic.get();
        if (g && g->raycastTarget && g->isActiveAndEnabled()) out.push_back(g);
    }
    return out;
}

GameObject* UiSystem::hitObject(Vec2 screen) {
    Graphic* g = raycast(screen);
    return g ? &g->gameObject() : nullptr;
}

// --- Pointer routing ---

namespace {

// Sends to every handler of the kind on the target; true when there was one.
template <class H, class Call>
bool sendTo(GameObject* target, Call call) {
    if (!target) return false;
    const auto handlers = handlersOn<H>(*target);
    // An earlier handler may switch off a later one, so each is checked again just before its
    // call.
    for (H* h : handlers)
        if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) call(*h);
    return !handlers.empty();
}

}  // namespace

// The result points into pointers_, so adding or removing a pointer can invalidate it; callers
// look it up again after running handlers.
UiSystem::Pointer* UiSystem::find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// The delta is passed in because the pointer's stored position has already moved on by then.
PointerEvent UiSystem::eventFor(const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.button = p.button;
    e.dragging = p.dragging;
    e.pressed = p.press.get();
    return e;
}

void UiSystem::handle(World& world, const InputEvent& event) {
    world_ = &world;
    using T = InputEvent::Type;
    switch (event.type) {
        case T::TouchDown:
            press(world, event.id, MouseButton::Left, event.position);
            break;
        case T::TouchMove:
            move(event.id, event.position);
            break;
        case T::TouchUp:
            release(world, event.id, event.position, false);
            break;
        case T::TouchCancel:
            // A cancel ends at the last known position, so its delta is zero.
            if (const Pointer* p = find(event.id)) release(world, event.id, p->position, true);
            break;
        case T::MouseDown:
            // Ids outside the button range are dropped before the cast; button 0 becomes pointer
            // -1, button 1 becomes -2.
            if (event.id >= 0 && event.id < kMouseButtonCount) {
                const auto b = static_cast<MouseButton>(event.id);
                press(world, mousePointerId(b), b, event.position);
            }
            break;
        case T::MouseUp:
            if (event.id >= 0 && event.id < kMouseButtonCount)
                release(world, mousePointerId(static_cast<MouseButton>(event.id)), event.position, false);
            break;
        case T::MouseMove:
            // One mouse move is offered to every button's pointer; move returns at once for
            // buttons that are not held.
            for (int b = 0; b < kMouseButtonCount; ++b) move(mousePointerId(static_cast<MouseButton>(b)), event.position);
            break;
        case T::Screen:
            // For this event type, position carries the new screen size.
            screen_ = event.position;
            looksStale_ = true;
            break;
        case T::KeyDown:
        case T::KeyUp:
            break;
    }
}

void UiSystem::press(World& world, int id, MouseButton button, Vec2 position) {
    if (const Pointer* old = find(id)) release(world, id, old->position, true);  // a second down: end the first
    Pointer p;
    p.id = id;
    p.button = button;
    p.position = p.pressPosition = position;
    GameObject* hit = hitObject(position);
    const PointerEvent ev = eventFor(p, Vec2(0));

    GameObject* taker = handlerObject<PointerDownHandler>(hit);
    if (taker) {
        sendTo<PointerDownHandler>(taker, [&](PointerDownHandler& h) { h.onPointerDown(ev); });
        looksStale_ = true;
    } else {
        taker = handlerObject<PointerClickHandler>(hit);  // a click target without a down handler
    }
    p.press = taker;
    p.rawPress = hit;
    p.eligibleForClick = true;
    // The drag target is sought separately from the press, so a button can take the press while a
    // parent that scrolls takes the drag.
    p.drag = handlerObject<DragHandler>(hit);
    pointers_.push_back(std::move(p));
}

void UiSystem::move(int id, Vec2 position) {
    Pointer* p = find(id);
    if (!p) return;
    const Vec2 delta = position - p->position;
    if (delta == Vec2(0)) return;
    p->position = position;
    GameObject* drag = p->drag.get();
    // Without a drag target only the position is tracked, and the press can still click however
    // far the pointer travels.
    if (!drag) return;
    if (!p->dragging) {
        const Vec2 moved = position - p->pressPosition;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        if (glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        p->dragging = true;
        const PointerEvent ev = eventFor(*p, delta);
        if (sendTo<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(ev); })) looksStale_ = true;
        // The handler may have led to changes in pointers_, so the record is looked up again and
        // the move ends if it is gone.
        if (!(p = find(id))) return;
    }
    // A drag taken by another object than the press ends the press without a click.
    if (GameObject* pressed = p->press.get(); p->press && pressed != drag) {
        // Built before the press is cleared, so the event still names the pressed object.
        const PointerEvent ev = eventFor(*p, delta);
        // Cleared before sending, so the later release sends no second up and no click.
        p->press = nullptr;
        p->rawPress = nullptr;
        p->eligibleForClick = false;
        if (sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(ev); })) looksStale_ = true;
        if (!(p = find(id))) return;
    }
    // The move that begins a drag also sends its first onDrag.
    const PointerEvent ev = eventFor(*p, delta);
    if (sendTo<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(ev); })) looksStale_ = true;
}

void UiSystem::release(World&, int id, Vec2 position, bool canceled) {
    Pointer* found = find(id);
    if (!found) return;
    const Vec2 delta = position - found->position;
    found->position = position;
    // The record is copied and removed before any handler runs, so handlers find this pointer
    // already ended.
    const Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == id; });

    // Taken before the up handlers run, so what they move does not change which object counts as
    // under the pointer.
    GameObject* under = canceled ? nullptr : hitObject(position);
    const PointerEvent ev = eventFor(p, delta);
    GameObject* pressed = p.press.get();
    if (sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(ev); })) looksStale_ = true;
    // Pressing a button's label and releasing over its icon still clicks, since both climb to the
    // same button.
    if (!canceled && pressed && p.eligibleForClick && handlerObject<PointerClickHandler>(under) == pressed)
        if (sendTo<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(ev); })) looksStale_ = true;
    // The end of a drag comes after the up and any click, and is sent for a canceled pointer too.
    if (p.dragging)
        if (sendTo<EndDragHandler>(p.drag.get(), [&](EndDragHandler& h) { h.onEndDrag(ev); })) looksStale_ = true;
}

void UiSystem::beginFrame(World& world) {
    world_ = &world;
    Input* input = world.system<Input>();
    if (input) {
        // Input starts its frame before its screen size and events are read.
        input->beginFrame(world);
        screen_ = {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    }
    // Rects are placed at the start of every frame where something changed, so
    // game code reads laid-out positions; colours wait until someone reads them.
    sortCanvases();
    catchUp();
    looksStale_ = true;
    if (input) {
        const std::vector<InputEvent> events = input->frameEvents();  // handlers may queue more for next frame
        for (const InputEvent& e : events) handle(world, e);
    }
    looksStale_ = true;  // the frame's updates may change them again
}

}  // namespace eng
