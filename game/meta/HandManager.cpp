/*
 * Turns the shop's hand and jewellery selections into visible parts and a skin colour, using one
 * constant table for each category. start applies both looks once; after that the two handlers
 * added in onEnable apply them again on each OnShopUpgrade. The event leads to both handlers, so
 * each one reads its own selection afresh and can run any number of times with the same result.
 */
#include "game/meta/HandManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/graphics/MaterialLibrary.h"
#include "game/ending/EndingHub.h"
#include "game/meta/ShopSystem.h"

namespace game {

namespace {

void setOn(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get()) o->setActive(on);
}

// One row for each selection, which is the row's index, so the order of the rows matters. Row 4,
// for example, gives tattoos and the changed colour but no nails.
struct HandLook {
    bool nails, tattoos, changedColour;
};
struct JewelleryLook {
    bool lower, upper, rings;
};
constexpr HandLook kHandLooks[] = {{false, false, false}, {true, false, false}, {false, true, false},
                                   {true, true, false},   {false, true, true},  {true, true, true}};
constexpr JewelleryLook kJewelleryLooks[] = {{false, false, false}, {true, false, false}, {false, true, false},
                                             {true, true, false},   {false, false, true}, {true, true, true}};

// Selections past the table look like its last row.
template <class Row, std::size_t N>
const Row& lookFor(const Row (&table)[N], int selection) {
    // Selection 9 gives row 5 and a negative one gives row 0, so the index stays inside the table.
    return table[static_cast<std::size_t>(std::clamp(selection, 0, static_cast<int>(N) - 1))];
}

}  // namespace

void HandManager::OnHandChange() {
    if (Anim) HandAnim();
    const HandLook& look = lookFor(kHandLooks, ShopSystem::Selection(Category::Hands));
    setOn(Nails, look.nails);
    EnableTatoos(look.tattoos);
    // With no material named, the nails and tattoos are still switched and the colour is left
    // alone, without a warning.
    if (handMaterial.empty()) return;
    if (eng::MaterialPtr material = eng::materialLibrary(world()).material(handMaterial))
        material->setColor(look.changedColour ? ChangedHandColor : defaultHandColor);
    else
        eng::log::warning("HandManager on '" + gameObject().name + "': no material named '" + handMaterial + "'");
}

void HandManager::OnJewlleryChange() {
    if (Anim) HandAnim();
    const JewelleryLook& look = lookFor(kJewelleryLooks, ShopSystem::Selection(Category::Jewellery));
    setOn(lowerBangle, look.lower);
    setOn(UpperBangle, look.upper);
    // Both rings follow the one rings flag, so they are shown or hidden together.
    setOn(ThumbRing, look.rings);
    setOn(MiddleRing, look.rings);
}

void HandManager::EnableTatoos(bool enable) {
    for (const eng::Ref<eng::GameObject>& tattoo : Tattos) setOn(tattoo, enable);
}

void HandManager::HandAnim() {
    // The parameter name must match the animator's spelling exactly, double h included.
    if (eng::Animator* animator = Anim.get()) animator->setFloat("Threshhold", 0.1f);
}

void HandManager::start() {
    OnHandChange();
    OnJewlleryChange();
}

void HandManager::onEnable() {
    EndingHub* manager = EndingHub::Instance();
    // Without a manager there is nothing to listen to, and a manager already recorded means the
    // handlers are in place; adding them again would run each look twice per upgrade.
    if (!manager || subscription_.manager) return;
    // The handlers hold this reference, not a bare this, and test it before use, so a call
    // arriving after the component is gone does nothing.
    eng::Ref<HandManager> self(this);
    subscription_.hand = manager->OnShopUpgrade.add([self] {
        if (HandManager* hands = self.get()) hands->OnHandChange();
    });
    subscription_.jewellery = manager->OnShopUpgrade.add([self] {
        if (HandManager* hands = self.get()) hands->OnJewlleryChange();
    });
    subscription_.manager = manager;
}

void HandManager::onDisable() {
    // The handlers are removed from the manager they were added to, not from whatever Instance()
    // returns by now, since the stored ids belong to that one.
    if (EndingHub* manager = subscription_.manager.get()) {
        manager->OnShopUpgrade.remove(subscription_.hand);
        manager->OnShopUpgrade.remove(subscription_.jewellery);
    }
    // Clearing it lets the next onEnable subscribe again.
    subscription_.manager = nullptr;
}

void HandManager::reflect(eng::Reflector& r) {
    r.field("Nails", Nails);
    r.field("Tattos", Tattos);
    r.field("defaultHandColor", defaultHandColor);
    r.field("ChangedHandColor", ChangedHandColor);
    r.field("handMaterial", handMaterial);
    r.field("Anim", Anim);
    r.field("lowerBangle", lowerBangle);
    r.field("UpperBangle", UpperBangle);
    r.field("ThumbRing", ThumbRing);
    r.field("MiddleRing", MiddleRing);
}

}  // namespace game
