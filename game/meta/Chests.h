#pragma once
// One chest of the chest room: its closed and opened pictures, its amount label
// and its tap target.
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

struct Chests {
    eng::Ref<eng::GameObject> close;  // the closed chest; what the idle bounce moves
    eng::Ref<eng::GameObject> open;   // the opened chest
    eng::Ref<eng::Text> amountText;   // "+" and the chest's coins
    eng::Ref<eng::Button> button;     // disabled once the chest is opened

    void reflect(eng::Reflector& r) {
        r.field("close", close);
        r.field("open", open);
        r.field("amountText", amountText);
        r.field("button", button);
    }
};

}  // namespace game
