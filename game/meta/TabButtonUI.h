#pragma once
// One button of the shop's tab bar: the button the player presses and the image
// that is tinted grey while its tab shows.
#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace game {

class TabButtonUI : public eng::ComponentOf<TabButtonUI> {
public:
    eng::Ref<eng::Button> uiButton;
    eng::Ref<eng::Image> uiImage;

    void reflect(eng::Reflector& r) override;
};

}  // namespace game
