/*
 * Fits a UI root object to the screen and registers it with the UI system while enabled. Waking
 * makes sure there is a rect and a first fit; later fits come through fitScreen, which stores the
 * scale from scaleFor and rewrites the object's rect and pose, so values set on them by hand do
 * not last.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::reflect(Reflector& r) {
    r.field("scaleMode", scaleMode);
    r.field("referenceResolution", referenceResolution);
    r.field("matchWidthOrHeight", matchWidthOrHeight, {0, 1});
    r.field("scaleFactor", scaleFactor, {0.01f, 100});
    r.field("sortingOrder", sortingOrder);
}

void Canvas::awake() {
    if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
    if (transform().parent())
        log::warning("Canvas on '" + name() + "' is not a root object; it places itself as if it were");
    const Input& input = world().requireSystem<Input>();
    world().requireSystem<UiSystem>();
    // Fitted at once, so elements made before the first frame already sit on the screen.
    fitScreen({static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())});
}

void Canvas::onEnable() { world().requireSystem<UiSystem>().addCanvas(*this); }

void Canvas::onDisable() {
    // Uses the lookup that may give null, so disabling in a world without a UI system does
    // nothing.
    if (auto* ui = world().system<UiSystem>()) ui->removeCanvas(*this);
}

RectTransform& Canvas::rectTransform() const {
    if (auto* rt = getComponent<RectTransform>()) return *rt;
    return gameObject().addComponent<RectTransform>();
}

float Canvas::scaleFor(Vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = math::clamp01(matchWidthOrHeight);
    // Blending logs lets opposite ratios cancel: at 2160x960 against 1080x1920 with match 0.5,
    // logs 1 and -1 give scale 1, where a plain average of 2 and 0.5 gives 1.25.
    return std::exp2(math::lerp(logW, logH, match));
}

void Canvas::fitScreen(Vec2 screen) {
    scale_ = scaleFor(screen);
    screen_ = screen;
    RectTransform& rt = rectTransform();
    // No parent rect: the anchored position is the local position.
    if (rt.anchorMin() != Vec2(0) || rt.anchorMax() != Vec2(0)) rt.setAnchors(Vec2(0), Vec2(0));
    if (rt.pivot() != Vec2(0.5f)) rt.setPivot(Vec2(0.5f));
    // Size is in canvas units but position in pixels: a 2160x3840 screen at scale 2 gets size
    // 1080x1920, centred at (1080, 1920).
    rt.setSizeDelta(screen / scale_);
    if (rt.anchoredPosition() != screen * 0.5f) rt.setAnchoredPosition(screen * 0.5f);
    if (transform().localScale() != Vec3(scale_)) transform().setLocalScale(Vec3(scale_));
    if (transform().localRotation() != math::identity()) transform().setLocalRotation(math::identity());
}

}  // namespace eng
