#pragma once
// A picture in a UI rectangle: one of the named sprites (or a plain rectangle)
// tinted by its colour. A filled image shows only part of itself, for bars,
// countdown rings and icons that fill up.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
SL_ENUM_NAMES(ImageType, "Simple", "Sliced", "Filled")

enum class FillMethod { Horizontal, Vertical, Radial360 };
SL_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial360")

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
enum FillOrigin : int { FillLeft = 0, FillRight = 1, FillBottom = 0, FillTop = 1 };

class Image final : public ComponentOf<Image, Graphic> {
public:
    std::string sprite;                   // a name from Sprites.h; empty = plain rectangle
    ImageType type = ImageType::Simple;   // Sliced keeps a rounded sprite's corners when stretched
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                   // see FillOrigin
    bool fillClockwise = true;            // Radial360 only
    bool preserveAspect = false;          // fit the sprite's shape inside the rect

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);  // clamped to 0..1; = 1

    void awake() override;
    void reflect(Reflector& r) override;

    // The part of `rect` the picture covers: the whole rect, or with
    // preserveAspect the largest centred box of the sprite's shape.
    UiRect pictureRect(const UiRect& rect) const;

private:
    float fillAmount_ = 1;
};

}  // namespace eng
