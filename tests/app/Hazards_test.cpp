// The hazards in the shipped game: the bot plays the two hazard levels from a
// fresh data folder through the player's input to the customers, without a
// fail, and what the hazards did shows in the scene: the flame thrower's jets
// took turns, the hammer struck, the drawbridge lies on its marker, the unicorn
// burst into sweets and the gumballs swept across the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "game/cakes/CupReference.h"
#include "game/runner/PlayerMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/hazards/FlameThrower.h"
#include "game/hazards/Flames.h"
#include "game/hazards/Hammer.h"
#include "game/hazards/Rotator.h"
#include "game/hazards/UnicornHit.h"
#include "game/hazards/WaveMotion.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

constexpr double kLevelLimit = 150;  // game seconds a level may take before the test gives up

// The index of a level in the shipped list, by name.
int levelIndex(const fs::path& dataDir, const std::string& name) {
    resetProcessState();
    app::Options o = botOptions(dataDir);
    o.autoplay = false;
    app::GameSession session(o, SUGARLINE_CONTENT_DIR);
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return -1;
    for (std::size_t i = 0; i < gm->Levels.size(); ++i)
        if (gm->Levels[i] && gm->Levels[i]->gameObject().name == name) return static_cast<int>(i);
    return -1;
}

struct HazardsSeen {
    int throwersAlternating = 0;      // flame throwers whose loop has run
    int bridgesInPlace = 0, bridges = 0;
    int unicornsBurst = 0, unicorns = 0;
    int wavesSweeping = 0, waves = 0;
};

}  // namespace

TEST(Hazards, TheBotCompletesEachHazardLevelWithoutFailing) {
    struct Row {
        const char* level;
        bool bridge, unicorn, wave;  // which of the set pieces the level holds
    } rows[] = {{"H1", true, false, false}, {"H2", false, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        TempData temp(std::string("hazards-") + row.level);
        const int index = levelIndex(temp.dir, row.level);
        ASSERT_GE(index, 0) << "in the level list";
        fs::remove_all(temp.dir);

        resetProcessState();
        app::Options o = botOptions(temp.dir);
        o.level = index;
        app::GameSession session(o, SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->CurrentLevel()->gameObject().name, row.level);

        // Watched while the run goes on: a thrower's side and middle jets are never lit together.
        HazardsSeen seen;
        bool jetsClashed = false, crackShown = false;
        const int loads = world.sceneLoads();
        int cakesAtFinish = -1;  // joined cakes when the runner crosses the finish line
        const bool reached = runUntil(
            world,
            [&] {
                for (auto* t : world.findObjectsOfType<game::FlameThrower>()) {
                    auto lit = [](const eng::Ref<game::Flames>& f) { return f && f->litSince() >= 0; };
                    if (t->phaseStartedAt() >= 0 && lit(t->middleFlame) && (lit(t->leftFlame) || lit(t->rightFlame)))
                        jetsClashed = true;
                }
                for (auto* h : world.findObjectsOfType<game::Hammer>())
                    if (h->crack && h->crack->activeSelf()) crackShown = true;
                // A reload means the attempt is over: gm is gone with its scene.
                if (world.sceneLoads() > loads) return true;
                const std::string state = app::runState(world);
                if (state == "finished" && cakesAtFinish < 0)
                    cakesAtFinish = static_cast<int>(gm->Player->CakeRef->AllObjsToFollow.size());
                return state == "complete" || state == "failed";
            },
            kLevelLimit);
        ASSERT_TRUE(reached) << "the run neither ended nor reached the customers";
        ASSERT_EQ(world.sceneLoads(), loads) << "the scene was loaded again before the customers";
        ASSERT_EQ(app::runState(world), "complete") << "the level ends completed at the customers";
        const std::vector<std::string> events = eventNames(session);
        EXPECT_EQ(std::count(events.begin(), events.end(), "progression:fail"), 0) << "no fail on the way";

        for (auto* t : world.findObjectsOfType<game::FlameThrower>())
            if (t->phaseStartedAt() > 1) ++seen.throwersAlternating;
        for (auto* r : world.findObjectsOfType<game::Rotator>()) {
            ++seen.bridges;
            if (r->Path && r->m_transform &&
                glm::length(r->Path->transform().position() - r->m_transform->position()) < 1e-3f)
                ++seen.bridgesInPlace;
        }
        for (auto* u : world.findObjectsOfType<game::UnicornHit>()) {
            ++seen.unicorns;
            if (u->RotatingPoint && !u->RotatingPoint->gameObject().activeSelf()) ++seen.unicornsBurst;
        }
        for (auto* w : world.findObjectsOfType<game::WaveMotion>()) {
            ++seen.waves;
            if (std::all_of(w->sweepStartedAt().begin(), w->sweepStartedAt().end(), [](double t) { return t >= 0; }))
                ++seen.wavesSweeping;
        }
        EXPECT_GE(cakesAtFinish, 4) << "the bot kept most of its cakes away from the hazards";
        EXPECT_GE(seen.throwersAlternating, 2);
        EXPECT_FALSE(jetsClashed);
        EXPECT_TRUE(crackShown) << "a hammer struck its pad";
        EXPECT_EQ(seen.bridges > 0, row.bridge);
        EXPECT_EQ(seen.bridgesInPlace, seen.bridges) << "the drawbridge swung down when the cakes came";
        EXPECT_EQ(seen.unicorns > 0, row.unicorn);
        EXPECT_EQ(seen.unicornsBurst, seen.unicorns) << "the stack ran over the button";
        EXPECT_EQ(seen.waves > 0, row.wave);
        EXPECT_EQ(seen.wavesSweeping, seen.waves);
    }
}
