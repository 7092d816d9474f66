#pragma once
// A switch of the settings panel: the button's image and its on and off pictures.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"

namespace game {

struct BttonsOnOff {
    eng::Ref<eng::Image> btn;  // the button's image
    std::string OnState;       // sprite shown while the setting is on
    std::string OffState;      // sprite shown while it is off
    eng::Color OnColor{1, 1, 1};   // tint while on
    eng::Color OffColor{1, 1, 1};  // tint while off

    void show(bool on) const {
        if (eng::Image* image = btn.get()) {
            image->sprite = on ? OnState : OffState;
            image->color = on ? OnColor : OffColor;
        }
    }
    void reflect(eng::Reflector& r) {
        r.field("btn", btn);
        r.field("OnState", OnState);
        r.field("OffState", OffState);
    }
};

}  // namespace game
