#include "game/flow/FailScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void FailScreen::reflect(eng::Reflector& r) {
    r.field("Bar", Bar);
    r.field("Behavior", Behavior);
    r.field("RewardBtn", RewardBtn);
    r.field("NormalBtn", NormalBtn);
    r.field("titleText", titleText);
}

}  // namespace game
