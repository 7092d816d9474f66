#pragma once
// The tab bar of the shop: one button per category panel. Pressing a tab shows
// its panel and hides the one shown before; the shown tab's button is grey,
// raised by 20 units and cannot be pressed again. The two parents' child counts
// must match (one button per panel), or the bar logs the mismatch and leaves
// the panels as the scene has them.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class TabButtonUI;

class TabsUI : public eng::ComponentOf<TabsUI> {
public:
    static constexpr float kRaisedY = 20;        // local y of the shown tab's button
    static constexpr float kMoveSeconds = 0.2f;  // the buttons' rise and fall

    // An event with the new tab index. Listeners are run-time wiring: a copy starts with none.
    class TabEvent {
    public:
        TabEvent() = default;
        TabEvent(const TabEvent&) {}
        TabEvent& operator=(const TabEvent&) { return *this; }
        void addListener(std::function<void(int)> fn) { listeners_.push_back(std::move(fn)); }
        void invoke(int index) {
            const auto listeners = listeners_;  // a listener may add another
            for (const auto& fn : listeners) fn(index);
        }

    private:
        std::vector<std::function<void(int)>> listeners_;
    };

    TabEvent OnTabChange;
    std::vector<eng::Ref<TabButtonUI>> tabBtns;     // in tab order
    std::vector<eng::Ref<eng::GameObject>> tabContent;  // the panels, one per tab
    eng::Color tabColorActive = eng::Color::white();    // not read by code
    eng::Color tabColorInactive = eng::Color::white();  // not read by code
    int current = 0, previous = 0;  // (run time) the shown tab and the one before it
    eng::Ref<eng::Transform> parentBtns, parentContent;
    int tabBtnsNum = 0, tabContentNum = 0;  // (run time) those parents' child counts

    void GetTabBtns();  // the set-up, when the bar starts
    void OnTabButtonClicked(int index);

    void start() override { GetTabBtns(); }
    void reflect(eng::Reflector& r) override;

private:
    TabButtonUI* button(int index) const;
    eng::GameObject* content(int index) const;
};

}  // namespace game
