#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Handlers on one object that may receive an event: enabled components of an
// active object, as they are when the event is sent.
template <class H>
std::vector<H*> handlersOn(GameObject& go) {
    std::vector<H*> out;
    for (auto& c : go.components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

// The object itself or its nearest ancestor with a handler of that kind.
template <class H>
GameObject* handlerObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (!handlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

}  // namespace

// --- Canvases and layout ---

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
        canvases_.emplace_back(canvas);
    stale_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, Ref<Canvas>(canvas));
    stale_ = true;
}

void UiSystem::layout(World& world) {
    world_ = &world;
    if (const Input* in = world.system<Input>())
        screen_ = {static_cast<float>(in->screenWidth()), static_cast<float>(in->screenHeight())};
    elements_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });

    std::vector<Canvas*> order;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;  // drawn with its parent canvas
        order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<ButtonNode> buttons;
    for (Canvas* canvas : order) {
        canvas->fitScreen(screen_);
        buttons.clear();
        layoutTree(canvas->transform(), *canvas, CanvasGroup::Effect{}, buttons);
        for (const ButtonNode& b : buttons) {
            // Tint the target graphic; a pressed button also shrinks its subtree a little.
            const Graphic* target = b.button->targetGraphic.get();
            for (Element& e : elements_)
                if (target && e.graphic.get() == target) e.color = multiply(e.color, b.button->tint(b.groupsInteractable));
            if (!b.button->isPressed() || b.button->pressedScale == 1) continue;
            for (std::size_t i = b.firstElement; i < b.endElement; ++i) {
                elements_[i].scale *= b.button->pressedScale;
                for (Vec2& c : elements_[i].corners) c = b.center + (c - b.center) * b.button->pressedScale;
            }
        }
    }
    stale_ = false;
}

void UiSystem::layoutTree(Transform& node, Canvas& canvas, const CanvasGroup::Effect& above,
                          std::vector<ButtonNode>& buttons) {
    GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = nullptr;
    CanvasGroup::Effect group = above;
    Graphic* graphics[4];
    int graphicCount = 0;
    Button* button = nullptr;
    for (auto& c : go.components()) {
        Component* comp = c.get();
        if (auto* r = dynamic_cast<RectTransform*>(comp)) {
            rt = r;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            if (g->isActiveAndEnabled()) group = g->below(group);
        } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
            if (gr->isActiveAndEnabled() && graphicCount < 4) graphics[graphicCount++] = gr;
        } else if (auto* b = dynamic_cast<Button*>(comp)) {
            if (b->isActiveAndEnabled() && !button) button = b;
        }
    }
    const std::size_t first = elements_.size();
    Vec2 center{0};
    if (rt) {
        rt->place();
        const UiRect r = rt->rect();
        const Mat4 m = node.localToWorldMatrix();
        const Vec2 local[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = Vec2(m * Vec4(local[i], 0, 1));
        center = (corners[0] + corners[2]) * 0.5f;
        const glm::mat2 axes(corners[3] - corners[0], corners[1] - corners[0]);
        const float det = glm::determinant(axes);
        for (int i = 0; i < graphicCount; ++i) {
            Element e;
            e.graphic = graphics[i];
            e.canvas = &canvas;
            std::copy(std::begin(corners), std::end(corners), e.corners);
            e.color = graphics[i]->color;
            e.color.a *= group.alpha;
            e.raycast = graphics[i]->raycastTarget && group.blocksRaycasts;
            e.interactable = group.interactable;
            e.origin = corners[0];
            e.hittable = std::abs(det) > 1e-9f;
            if (e.hittable) e.toUnit = glm::inverse(axes);
            elements_.push_back(std::move(e));
        }
    }
    const std::size_t buttonIndex = buttons.size();
    if (button) buttons.push_back({button, group.interactable, first, first, center});
    for (Transform* child : node.children()) layoutTree(*child, canvas, group, buttons);
    if (button) buttons[buttonIndex].endElement = elements_.size();
}

// --- Raycasts ---

void UiSystem::ensureFresh() {
    if (stale_ && world_) layout(*world_);
}

Graphic* UiSystem::raycast(Vec2 screen) {
    ensureFresh();
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = *it;
        if (!e.raycast || !e.hittable) continue;
        const Vec2 u = e.toUnit * (screen - e.origin);
        if (u.x < 0 || u.y < 0 || u.x > 1 || u.y > 1) continue;
        Graphic* g = e.graphic.get();
        if (g && g->raycastTarget && g->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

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
    for (H* h : handlers)
        if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) call(*h);
    return !handlers.empty();
}

}  // namespace

UiSystem::Pointer* UiSystem::find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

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
            if (const Pointer* p = find(event.id)) release(world, event.id, p->position, true);
            break;
        case T::MouseDown:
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
            for (int b = 0; b < kMouseButtonCount; ++b) move(mousePointerId(static_cast<MouseButton>(b)), event.position);
            break;
        case T::Screen:
            screen_ = event.position;
            stale_ = true;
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
        stale_ = true;
    } else {
        taker = handlerObject<PointerClickHandler>(hit);  // a click target without a down handler
    }
    p.press = taker;
    p.rawPress = hit;
    p.eligibleForClick = true;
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
    if (!drag) return;
    if (!p->dragging) {
        const Vec2 moved = position - p->pressPosition;
        if (glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        p->dragging = true;
        const PointerEvent ev = eventFor(*p, delta);
        if (sendTo<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(ev); })) stale_ = true;
        if (!(p = find(id))) return;
    }
    // A drag taken by another object than the press ends the press without a click.
    if (GameObject* pressed = p->press.get(); p->press && pressed != drag) {
        const PointerEvent ev = eventFor(*p, delta);
        p->press = nullptr;
        p->rawPress = nullptr;
        p->eligibleForClick = false;
        if (sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(ev); })) stale_ = true;
        if (!(p = find(id))) return;
    }
    const PointerEvent ev = eventFor(*p, delta);
    if (sendTo<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(ev); })) stale_ = true;
}

void UiSystem::release(World&, int id, Vec2 position, bool canceled) {
    Pointer* found = find(id);
    if (!found) return;
    const Vec2 delta = position - found->position;
    found->position = position;
    const Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == id; });

    GameObject* under = canceled ? nullptr : hitObject(position);
    const PointerEvent ev = eventFor(p, delta);
    GameObject* pressed = p.press.get();
    if (sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(ev); })) stale_ = true;
    if (!canceled && pressed && p.eligibleForClick && handlerObject<PointerClickHandler>(under) == pressed)
        if (sendTo<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(ev); })) stale_ = true;
    if (p.dragging)
        if (sendTo<EndDragHandler>(p.drag.get(), [&](EndDragHandler& h) { h.onEndDrag(ev); })) stale_ = true;
}

void UiSystem::beginFrame(World& world) {
    world_ = &world;
    Input* input = world.system<Input>();
    if (input) input->beginFrame(world);
    layout(world);
    if (!input) return;
    const std::vector<InputEvent> events = input->frameEvents();  // handlers may queue more for next frame
    for (const InputEvent& e : events) handle(world, e);
}

}  // namespace eng
