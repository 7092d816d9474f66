/*
 * Looks for designer references left empty in the assembled game scene and reports each one as a
 * content problem. checkSceneLinks chooses the components and the fields that may stay empty, and
 * check passes them one at a time to missingLinks. There an EmptyLinks walker goes through the
 * component's reflect and gathers the paths of empty references, which come back with the type
 * name in front.
 */
#include "game/flow/SceneCheck.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CakeDistribution.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/ending/KeyBar.h"
#include "game/ending/NextUnlock.h"
#include "game/runner/MagnetController.h"
#include "game/ending/MultiReward.h"
#include "game/ending/MultiRewardOnVideo.h"
#include "game/flow/ContentProblems.h"
#include "game/flow/FailScreen.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSceneParts.h"
#include "game/flow/LevelProperties.h"
#include "game/meta/HandManager.h"
#include "game/meta/ShopBtn.h"
#include "game/meta/ShopSystem.h"
#include "game/meta/TabButtonUI.h"
#include "game/meta/TabsUI.h"
#include "game/meta/Upgrading.h"
#include "game/meta/ChestBoxController.h"
#include "game/meta/DailyReward.h"
#include "game/meta/GifSound.h"
#include "game/meta/GiftOpenObj.h"
#include "game/meta/RandomGift.h"
#include "game/meta/RandomGiftPopup.h"
#include "game/meta/SettingsPanel.h"
#include "game/meta/TimerControl1.h"
#include "game/meta/WelcomeBack.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

// Walks the reflected fields, naming each empty reference by its path.
class EmptyLinks final : public eng::FieldWalker {
public:
    explicit EmptyLinks(const std::set<std::string>& optional) : optional_(optional) {}
    std::vector<std::string> found;

    // Tests the link but does not follow it: the component it points at needs a check of its own.
    // Optional paths must match in full, indexes included, so "UpgradeButtons[0]._Particles"
    // excuses that element and not the next one.
    void reference(const char* name, eng::RefAccess& ref) override {
        const std::string field = path(name);
        if (!ref.get() && !optional_.count(field)) found.push_back(field);
    }
    void array(const char* name, eng::ArrayAccess& items) override {
        const std::string field = path(name);
        // An optional array is skipped whole. Otherwise its elements are judged one by one, so an
        // array with no elements reports nothing.
        if (optional_.count(field)) return;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Inside element 1 of UpgradeButtons the prefix is "UpgradeButtons[1]": an empty
            // reference element is reported under that name, and an empty _Particles of a record
            // element as "UpgradeButtons[1]._Particles".
            Scope scope(prefix_, field + "[" + std::to_string(i) + "]");
            items.element(i, *this);
        }
    }
    // Unlike an array, a record is entered even when its own path is optional; only the paths of
    // the references inside can be excused.
    void record(const char* name, eng::RecordAccess& fields) override {
        Scope scope(prefix_, path(name));
        fields.fields(*this);
    }

private:
    // An array element is visited as "[]": it is the prefix itself.
    std::string path(const char* name) const {
        if (!name || !*name || std::string_view(name) == "[]") return prefix_;
        return prefix_.empty() ? std::string(name) : prefix_ + "." + name;
    }
    // Replaces the prefix while it lives and restores the old one on leaving, so the next sibling
    // field starts from the same parent path. Nested records and arrays rely on scopes ending in
    // reverse order.
    struct Scope {
        std::string& target;
        std::string saved;
        Scope(std::string& t, std::string value) : target(t), saved(t) { target = std::move(value); }
        ~Scope() { target = saved; }
    };

    // Held by reference, so the caller's set must outlive the walker.
    const std::set<std::string>& optional_;
    std::string prefix_;
};

// typeName is only a label for the report: the fields come from the component's own reflect, so a
// wrong name here would mislabel a problem without hiding it.
void check(eng::Component* component, const std::string& typeName, const std::set<std::string>& optional = {}) {
    if (!component) return;  // its owner's link is reported instead
    for (const std::string& field : missingLinks(*component, typeName, optional))
        ContentProblems::report("game scene: " + field + " on '" + component->gameObject().name +
                                "' is not set; the game needs it");
}

}  // namespace

// Returns the paths in the order reflect visits them. The type name is added only after the walk,
// so entries of optional go without it: "cap", not "RandomGift.cap".
std::vector<std::string> missingLinks(eng::Component& component, const std::string& typeName,
                                      const std::set<std::string>& optional) {
    EmptyLinks walker(optional);
    component.reflect(walker);
    std::vector<std::string> out;
    for (const std::string& field : walker.found) out.push_back(typeName + "." + field);
    return out;
}

// A component is covered only if it is passed to check here, so a new one needs its own line.
// Members of b and s may be null: check ignores a null component, and the branches that look
// inside a part test it first.
void checkSceneLinks(const Built& b, const Screens& s) {
    // The gift corner: its own pictures and sounds stand in for the animators.
    check(s.settings, "SettingsPanel");
    check(s.chestRoom, "ChestBoxController");
    if (s.chestRoom) check(s.chestRoom->_GifSound.get(), "GifSound");
    check(s.dailyReward, "DailyReward");
    check(s.randomGift, "RandomGift", {"cap"});
    check(s.randomGiftPopup, "RandomGiftPopup");
    check(s.giftBox, "GiftOpenObj", {"GiftBox"});
    if (s.giftBox) check(s.giftBox->_TimerControl1.get(), "TimerControl1");
    check(s.welcomeBack, "WelcomeBack", {"GiftBox"});
    // The rating panel and the exit gate: nothing in the game reads them.
    check(b.manager, "GameManager", {"RatePanel", "ExitGate"});
    // Its camera rig, side models and the stack's working lists are filled during the run.
    check(b.movement, "PlayerMovement", {"anim", "FinishCamera", "graphCamera"});
    if (b.movement) check(b.movement->Magnet.get(), "MagnetController");
    for (LevelProperties* level : b.levels) check(level, "LevelProperties");
    // The shop, its items and tabs, the upgrade rows and the hands they dress.
    // (Particles and animators of the rows and hands are optional extras.)
    check(b.hands, "HandManager", {"Anim"});
    if (s.shopPanel) {
        for (ShopSystem* shop : s.shopPanel->getComponentsInChildren<ShopSystem>(true)) check(shop, "ShopSystem");
        for (ShopBtn* item : s.shopPanel->getComponentsInChildren<ShopBtn>(true)) check(item, "ShopBtn");
        for (TabsUI* tabs : s.shopPanel->getComponentsInChildren<TabsUI>(true)) check(tabs, "TabsUI");
        for (TabButtonUI* tab : s.shopPanel->getComponentsInChildren<TabButtonUI>(true)) check(tab, "TabButtonUI");
    }
    if (s.upgradePanel)
        for (Upgrading* panel : s.upgradePanel->getComponentsInChildren<Upgrading>(true)) {
            // Optional paths carry the element index, so the set is made anew for each panel: with
            // two buttons it holds "UpgradeButtons[0]._Particles" and
            // "UpgradeButtons[1]._Particles".
            std::set<std::string> optional;
            for (std::size_t i = 0; i < panel->UpgradeButtons.size(); ++i)
                optional.insert("UpgradeButtons[" + std::to_string(i) + "]._Particles");
            check(panel, "Upgrading", optional);
        }
    if (GameManager* gm = b.manager) {
        // The manager's own check saw only whether these links are set; here the parts behind them
        // have their fields checked too.
        check(gm->customerEnding.get(), "CustomerEndingRef");
        if (CustomerEndingRef* ending = gm->customerEnding.get())
            for (const eng::Ref<CakeDistribution>& ramp : ending->allRamps) check(ramp.get(), "CakeDistribution");
        check(gm->endingAnimation.get(), "EndingAnimPanel");
        check(gm->LevelFailScreen.get(), "FailScreen");
        // The ending's failure card reloads by itself: it has no buttons.
        check(gm->FailOnEnd.get(), "FailScreen", {"RewardBtn", "NormalBtn"});
        check(gm->m_Keybar.get(), "KeyBar");
        if (eng::GameObject* complete = gm->LevelCompleteScreen.get()) {
            for (MultiReward* offer : complete->getComponentsInChildren<MultiReward>(true))
                check(offer, "MultiReward", {"NoramlText"});
            // The completion screen's needle pays coins: it shows no cards.
            for (MultiRewardOnVideo* offer : complete->getComponentsInChildren<MultiRewardOnVideo>(true))
                check(offer, "MultiRewardOnVideo", {"card1", "card2", "card3"});
            check(complete->getComponentInChildren<NextUnlock>(true), "NextUnlock");
        }
    }
}

}  // namespace game
