/*
 * Switches the shop's tabs, pairing button i with content panel i. GetTabBtns wires the buttons,
 * hides the panels and opens tab 0; after that each press goes through OnTabButtonClicked, which
 * moves current and previous and then updates panels, tints, positions and which button can be
 * pressed. The lookups return null outside their lists, so a missing button or panel is skipped.
 */
#include "game/meta/TabsUI.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ending/EndingHub.h"
#include "game/meta/TabButtonUI.h"

namespace game {

namespace {

constexpr eng::Color kShownTint{0.8f, 0.8f, 0.8f, 1};

}  // namespace

TabButtonUI* TabsUI::button(int index) const {
    if (index < 0 || index >= static_cast<int>(tabBtns.size())) return nullptr;
    return tabBtns[static_cast<std::size_t>(index)].get();
}

eng::GameObject* TabsUI::content(int index) const {
    if (index < 0 || index >= static_cast<int>(tabContent.size())) return nullptr;
    return tabContent[static_cast<std::size_t>(index)].get();
}

void TabsUI::GetTabBtns() {
    tabBtnsNum = parentBtns ? static_cast<int>(parentBtns->childCount()) : 0;
    tabContentNum = parentContent ? static_cast<int>(parentContent->childCount()) : 0;
    // With unequal counts some button would have no panel or the reverse, so nothing is wired at
    // all.
    if (tabBtnsNum != tabContentNum) {
        eng::log::error("!!Number of <b>[Buttons]</b> is not the same as <b>[Contents]</b> (" +
                        std::to_string(tabBtnsNum) + " buttons & " + std::to_string(tabContentNum) + " Contents)");
        return;
    }
    eng::Ref<TabsUI> self(this);
    for (int i = 0; i < tabBtnsNum; ++i) {
        if (TabButtonUI* tab = button(i))
            if (eng::Button* b = tab->uiButton.get()) {
                // Clearing first keeps a repeated call from adding a second listener, which would
                // handle each press twice.
                b->onClick.removeAllListeners();
                b->onClick.addListener([self, i] {
                    if (TabsUI* bar = self.get()) bar->OnTabButtonClicked(i);
                });
            }
        if (eng::GameObject* panel = content(i)) panel->setActive(false);
    }
    // Preset to tab 1, so that showing tab 0 below runs the whole change.
    current = 1;
    // The call at the end then moves from 1 to 0: panel 1 is hidden, panel 0 shown, and button 0
    // tinted and raised. With a single tab, index 1 finds nothing and only tab 0 is changed.
    previous = 1;
    if (TabButtonUI* first = button(0))
        if (eng::Button* b = first->uiButton.get()) b->interactable = false;
    if (eng::GameObject* panel = content(0)) panel->setActive(true);
    OnTabButtonClicked(0);
}

void TabsUI::OnTabButtonClicked(int index) {
    // A press on the shown tab raises no events and moves nothing.
    if (index == current) return;
    // Listeners run before current changes, so they must take the new tab from the argument;
    // current still names the old one.
    OnTabChange.invoke(index);
    if (EndingHub* manager = EndingHub::Instance())
        if (manager->OnShopUpgrade.count() > 0) manager->OnShopUpgrade.invoke();
    // The old index has to be saved before it is overwritten, since the steps below undo the old
    // tab's look through previous.
    previous = current;
    current = index;
    if (eng::GameObject* panel = content(previous)) panel->setActive(false);
    if (eng::GameObject* panel = content(current)) panel->setActive(true);
    TabButtonUI* was = button(previous);
    TabButtonUI* now = button(current);
    if (was)
        if (eng::Image* image = was->uiImage.get()) image->color = eng::Color::white();
    if (now)
        if (eng::Image* image = now->uiImage.get()) image->color = kShownTint;
    // A quick second press must not leave an older rise running against the new one.
    if (now) {
        eng::tween::kill(now->transform());
        eng::tween::moveLocalY(now->transform(), kRaisedY, kMoveSeconds);
    }
    if (was) {
        eng::tween::kill(was->transform());
        eng::tween::moveLocalY(was->transform(), 0, kMoveSeconds);
    }
    // Exactly the shown tab's button is locked: the one just left can be pressed again, the new
    // one can't.
    if (was)
        if (eng::Button* b = was->uiButton.get()) b->interactable = true;
    if (now)
        if (eng::Button* b = now->uiButton.get()) b->interactable = false;
}

void TabsUI::reflect(eng::Reflector& r) {
    r.field("tabBtns", tabBtns);
    r.field("tabContent", tabContent);
    r.field("tabColorActive", tabColorActive);
    r.field("tabColorInactive", tabColorInactive);
    r.field("parentBtns", parentBtns);
    r.field("parentContent", parentContent);
}

}  // namespace game
