#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the 3D frame. It is
// laid out in reference units (designer sizes at the reference resolution) and
// scaled to the real screen; its object's Transform maps canvas units to screen
// pixels, so every element's world position under it is in pixels.
//
// With ScaleWithScreenSize the scale blends the width and height ratios in log
// space: scale = 2 ^ lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight),
// so 0 fits the width, 1 the height, and 0.5 sits between them.
// Keep canvases at the root of the scene: a canvas places its own object.
#include "engine/core/Component.h"

namespace eng {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
SL_ENUM_NAMES(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

class Canvas final : public ComponentOf<Canvas> {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};  // reference pixels
    float matchWidthOrHeight = 0.5f;       // 0 = width .. 1 = height
    float scaleFactor = 1;                 // ConstantPixelSize: screen pixels per canvas unit
    int sortingOrder = 0;                  // higher canvases draw on top and take pointers first

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void reflect(Reflector& r) override;

    // Screen pixels per canvas unit for a screen of that size.
    float scaleFor(Vec2 screenSize) const;
    // Lays the canvas over a screen of that size (the UI system does it every frame).
    void fitScreen(Vec2 screenSize);
    float scale() const { return scale_; }  // as last fitted
    Vec2 screenSize() const { return screen_; }
    RectTransform& rectTransform() const;

private:
    float scale_ = 1;
    Vec2 screen_{0};
};

}  // namespace eng
