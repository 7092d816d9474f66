/*
 * Exposes the tab button's two references to reflection; TabsUI does all the driving.
 */
#include "game/meta/TabButtonUI.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void TabButtonUI::reflect(eng::Reflector& r) {
    r.field("uiButton", uiButton);
    r.field("uiImage", uiImage);
}

}  // namespace game
