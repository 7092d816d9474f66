/*
 * Gives shop tests a fixture whose contents are plain data until build() turns them into objects.
 * A test first adjusts tabs and the store, then calls build(), then open(), which activates the
 * panel and lets the shop apply stored ownership and selections. From there it presses items
 * through button() and reads their states, the notice and upgradesRaised. SetUp() and TearDown()
 * both reset the statics, so no test sees another's shop or manager.
 */
#pragma once
// A small shop built in code for the shop, hand and tab bar tests: three tabs
// of items, each item with its looks and buy buttons as plain objects, the
// too-few-coins notice, and a GameManager (kept inactive, so it only carries
// OnShopUpgrade) whose raises are counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/meta/ShopBtn.h"
#include "game/meta/ShopSystem.h"
#include "tests/game/services/Fakes.h"

namespace shoptest {

// The price matters for items in the Coins state; the others leave it at 0.
struct ItemSpec {
    game::BuyState state;
    int price = 0;
};

class ShopScene : public ::testing::Test {
protected:
    eng::World world;
    game::testing::ServiceFakes fakes;
    game::GameManager* manager = nullptr;
    game::ShopSystem* shop = nullptr;
    eng::GameObject* panel = nullptr;
    int upgradesRaised = 0;

    // Designer states of the items, per tab in Category order.
    std::vector<std::vector<ItemSpec>> tabs{
        {{game::BuyState::Unlocked}, {game::BuyState::Coins, 300}, {game::BuyState::Video}},
        {{game::BuyState::Unlocked}, {game::BuyState::Coins, 150}},
        {{game::BuyState::Unlocked}, {game::BuyState::Video}},
    };

    void SetUp() override {
        game::GameData::ResetRunState();
        game::GameManager::ResetStatics();
        game::ShopSystem::ResetStatics();
        eng::GameObject& hub = world.createObject("GameManager");
        hub.setActive(false);
        manager = &hub.addComponent<game::GameManager>();
        // Added before a shop exists, so the raises of the first opening count too: three, one per
        // category.
        manager->OnShopUpgrade.add([this] { ++upgradesRaised; });
    }
    void TearDown() override {
        game::ShopSystem::ResetStatics();
        game::GameManager::ResetStatics();
        game::GameData::ResetRunState();
    }

    eng::PrefsStore& prefs() { return world.prefs(); }
    void frame() { world.step(1.0f / 60); }
    void runFor(double seconds) {
        // Measures on the world's clock, not by adding up frames. The small margin in the loop
        // keeps a rounding error from costing one frame more.
        const double end = world.time().time + seconds;
        while (world.time().time + 1e-6 < end) frame();
    }

    // Builds the shop hidden, as the scene has it; open() shows it.
    void build() {
        panel = &world.createObject("ShopPanel");
        panel->setActive(false);
        shop = &panel->addComponent<game::ShopSystem>();
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            game::Tabs_Data tab;
            // The position in tabs doubles as the Category value, so reordering tabs changes which
            // stored keys a tab uses.
            tab.TabType = static_cast<game::Category>(t);
            for (std::size_t i = 0; i < tabs[t].size(); ++i) tab.Data.push_back(&item(t, i, tabs[t][i]));
            shop->Tabs.push_back(tab);
        }
        eng::GameObject& notice = world.createObject("NotEnoughCoins", &panel->transform());
        notice.setActive(false);
        shop->notEnoughCoins = &notice;
    }
    // Each opening raises OnShopUpgrade again, so tests that count a single purchase set
    // upgradesRaised to 0 afterwards.
    void open() { panel->setActive(true); }
    void close() { panel->setActive(false); }

    // Valid only after build() and for indices within tabs, as nothing here checks the range.
    game::ShopBtn& button(int tab, int index) { return *shop->Tabs[tab].Data[index].get(); }
    game::BuyState state(int tab, int index) { return button(tab, index).state; }
    std::vector<game::BuyState> states(int tab) {
        std::vector<game::BuyState> out;
        for (const auto& b : shop->Tabs[tab].Data) out.push_back(b->state);
        return out;
    }
    bool noticeShown() { return shop->notEnoughCoins->activeSelf(); }

private:
    game::ShopBtn& item(std::size_t t, std::size_t i, const ItemSpec& spec) {
        // A child of the inactive panel, so the item does not wake before open() and its fields
        // can be filled in freely. Tab 0, item 1 is named "Item01".
        eng::GameObject& o = world.createObject("Item" + std::to_string(t) + std::to_string(i), &panel->transform());
        auto& b = o.addComponent<game::ShopBtn>();
        b.state = spec.state;
        b.Price = spec.price;
        b.Item = "sprite" + std::to_string(i);
        auto child = [&](const char* name) { return &world.createObject(name, &o.transform()); };
        b.Locked = child("Locked");
        b.Unlocked = child("Unlocked");
        b.Selected = child("Selected");
        b.coinsBtn = child("CoinsButton");
        b.VideoBtn = child("VideoButton");
        b.Coins = &child("Price")->addComponent<eng::Text>();
        b.Icons.push_back(&child("Icon")->addComponent<eng::Image>());
        return b;
    }
};

}  // namespace shoptest
