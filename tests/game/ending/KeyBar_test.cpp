#include "game/ending/KeyBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

using game::GameManager;
using game::KeyBar;

namespace {

// A key bar whose three icons are made shown, as the game scene makes them,
// and the GameManager that holds the keys (its object inactive, so its level
// flow stays quiet).
struct KeyBarScene {
    eng::World world;
    KeyBar* bar = nullptr;
    GameManager* manager = nullptr;

    explicit KeyBarScene(int held) {
        world.makeCurrent();
        GameManager::ResetStatics();
        world.prefs().setInt("KeyVal", held);
    }
    ~KeyBarScene() { GameManager::ResetStatics(); }
    KeyBarScene(const KeyBarScene&) = delete;

    void addIcons(eng::GameObject& parent) {
        for (int i = 0; i < 3; ++i)
            bar->keys.emplace_back(&world.createObject("Key" + std::to_string(i), &parent.transform()));
    }
    void addManager(eng::GameObject& hub) {
        manager = &hub.addComponent<GameManager>();
        manager->m_Keybar = bar;
    }

    // The game scene's way: the bar, then its icons, then the manager, all in one
    // construction pass.
    void buildAsOneScene() {
        eng::GameObject& keys = world.createUnderConstruction("KeyBar");
        bar = &keys.addComponent<KeyBar>();
        addIcons(keys);
        eng::GameObject& hub = world.createUnderConstruction("GameManager");
        hub.setActive(false);
        addManager(hub);
        eng::GameObject* roots[] = {&keys, &hub};
        world.finishConstruction(std::span<eng::GameObject* const>(roots));
    }
    // Built live in code: the bar is created before anything lists its icons.
    void buildInCode() {
        eng::GameObject& hub = world.createObject("GameManager");
        hub.setActive(false);
        eng::GameObject& keys = world.createObject("KeyBar");
        bar = &keys.addComponent<KeyBar>();
        addIcons(keys);
        addManager(hub);
        world.step(1.0f / 60);
    }

    std::vector<int> lit() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < bar->keys.size(); ++i)
            if (bar->keys[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

struct HeldCase {
    int held;
    std::vector<int> lit;
};
const HeldCase kHeld[] = {{0, {}}, {2, {0, 1}}, {5, {0, 1, 2}}};

}  // namespace

TEST(KeyBar, ShowsOnlyTheHeldKeysFromItsFirstFrame) {
    for (const HeldCase& c : kHeld) {
        {
            KeyBarScene s(c.held);
            s.buildAsOneScene();  // no frame has run yet
            EXPECT_EQ(s.lit(), c.lit) << "one construction pass, " << c.held << " keys";
        }
        {
            KeyBarScene s(c.held);
            s.buildInCode();
            EXPECT_EQ(s.lit(), c.lit) << "built in code, " << c.held << " keys";
        }
    }
}

TEST(KeyBar, TheKeysSetterRelightsTheBar) {
    KeyBarScene s(2);
    s.buildAsOneScene();
    for (const HeldCase& c : {HeldCase{1, {0}}, HeldCase{5, {0, 1, 2}}, HeldCase{0, {}}}) {
        s.manager->SetKeys(c.held);
        EXPECT_EQ(s.lit(), c.lit) << c.held;
    }
}

TEST(KeyBar, HideWithDelayHidesTheBarAfterTheDelay) {
    KeyBarScene s(1);
    s.buildInCode();
    s.bar->HideWithDelay(1);
    s.world.runFor(0.95);
    EXPECT_TRUE(s.bar->gameObject().activeSelf());
    s.world.runFor(0.1);
    EXPECT_FALSE(s.bar->gameObject().activeSelf());
    EXPECT_EQ(s.lit(), (std::vector<int>{0}));  // hidden, not emptied
}
