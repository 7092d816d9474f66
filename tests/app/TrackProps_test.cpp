// The track props in the shipped game: the bot plays the props level from a
// fresh data folder; the notes its cakes touch pay their value once each into
// the coin balance, every candy arch it runs through goes, a key it touches
// sends a flying key onto the run's screen, and the level is completed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/GameSession.h"
#include "app/GuideView.h"
#include "app/RunReport.h"
#include "engine/core/Json.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/props/ButtonTrigger.h"
#include "game/props/CashPick.h"
#include "game/props/DrawGizmose.h"
#include "game/props/Key.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

// The index of the props level in the shipped level list.
int propsLevel() {
    std::ifstream in(std::string(SUGARLINE_CONTENT_DIR) + "/levels/levels.json");
    // The last two arguments turn off parse exceptions and allow comments in the level list.
    const auto list = nlohmann::json::parse(in, nullptr, false, true);
    const auto& entries = list["children"];
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (const auto& c : entries[i]["components"])
            if (c.value("Path", "") == "levels/P1.json") return static_cast<int>(i);
    // Both tests use the result as a level number, and the first stops on a negative one.
    return -1;
}

// A prop counts as taken when its own active flag is off, so the search has to include inactive
// objects. Testing activeSelf keeps a prop under a switched-off parent from being counted as
// taken.
template <class Prop>
int taken(eng::World& world) {
    auto all = world.findObjectsOfType<Prop>(true);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](Prop* p) { return !p->gameObject().activeSelf(); }));
}

// Clones are recognised by sharing the template's name under the run's screen. The template itself
// is left out by address, and a key that has been switched off no longer counts.
int flyingKeys(game::GameManager& gm) {
    int n = 0;
    for (eng::Transform* child : gm.GamePlayScreen->transform().children())
        if (&child->gameObject() != gm.Key.get() && child->gameObject().name == gm.Key->name &&
            child->gameObject().activeSelf())
            ++n;
    return n;
}

}  // namespace

TEST(TrackProps, TheBotPlaysThePropsLevelToItsEndAndTheNotesItTouchesPayOnce) {
    TempData temp("trackprops");
    resetProcessState();
    app::Options o = botOptions(temp.dir);
    o.level = propsLevel();
    ASSERT_GE(*o.level, 0) << "levels/P1.json is in the level list";
    app::GameSession session(o, SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    // The streamed front() is evaluated only when the assertion fails, so an empty problem list is
    // never dereferenced.
    ASSERT_TRUE(game::ContentProblems::all().empty()) << game::ContentProblems::all().front();
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->CurrentLevel()->Path.find("P1"), std::string::npos);
    const int coinsAtStart = game::GameData::Coins();

    // Until the finish line only the notes change the balance on this level.
    bool sawFlyingKey = false;
    ASSERT_TRUE(runUntil(world, [&] {
        // The flag latches because a flying key may be gone again by the time the run ends.
        if (taken<game::Key>(world) > 0 && flyingKeys(*gm) > 0) sawFlyingKey = true;
        return gm->isLevelfinished;
    }, 120)) << "the run ended as '" << app::runState(world) << "'";
    const auto notes = world.findObjectsOfType<game::CashPick>(true);
    ASSERT_GE(notes.size(), 8u);
    const int paid = taken<game::CashPick>(world);
    EXPECT_GE(paid, 3) << "the bot's lanes meet some of the notes";
    EXPECT_LT(paid, static_cast<int>(notes.size())) << "notes off the bot's lanes stay";
    // Uses the first note's value for all of them, so the level's notes must share one value. With
    // 3 notes taken the balance has to rise by exactly 3 times that value; a note paying twice
    // would break the equality.
    EXPECT_EQ(game::GameData::Coins() - coinsAtStart, paid * notes.front()->value);
    EXPECT_EQ(game::GameData::Temp_Coins, paid * notes.front()->value);

    const auto arches = world.findObjectsOfType<game::ButtonTrigger>(true);
    ASSERT_EQ(arches.size(), 4u);
    // The number taken must equal the number present, so the bot cannot pass any arch by on the
    // side.
    EXPECT_EQ(taken<game::ButtonTrigger>(world), 4) << "every arch spans the road";
    EXPECT_GE(taken<game::Key>(world), 1);
    EXPECT_TRUE(sawFlyingKey) << "a taken key sends a flying key onto the run's screen";

    // Completion comes after the finish line, so it gets a wait of its own. The balance was
    // compared before this point because the ending may pay coins too.
    ASSERT_TRUE(runUntil(world, [] { return game::GameData::IsLvlComplete; }, 60))
        << "the ending closed as '" << app::runState(world) << "'";
    EXPECT_EQ(app::runState(world), "complete");
}

TEST(TrackProps, TheGuideViewShowsOneTranslucentGuidePerShownPropAndGToggles) {
    TempData temp("guides");
    resetProcessState();
    app::Options o = botOptions(temp.dir);
    o.level = propsLevel();
    app::GameSession session(o, SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    auto& view = world.addSystem<app::GuideView>(true);
    ASSERT_TRUE(runUntil(world, [&] { return !world.findObjectsOfType<game::DrawGizmose>().empty(); }, 10));
    // One more frame lets the view build guides for the props just found. The list is then fetched
    // afresh, so both counts describe the same moment.
    world.step(1.0f / 60);
    const auto props = world.findObjectsOfType<game::DrawGizmose>();
    EXPECT_EQ(view.guideCount(), static_cast<int>(props.size()));
    // Guides are looked up by the prop's name behind a fixed prefix, so renaming them in the view
    // breaks this lookup.
    const eng::GameObject* guide = world.find("Guide " + props.front()->gameObject().name);
    ASSERT_NE(guide, nullptr);
    const auto* shape = guide->getComponent<eng::MeshRenderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->drawsTransparent());
    EXPECT_EQ(guide->transform().position(), props.front()->OnDrawGizmos().center);

    world.system<eng::Input>()->queue(eng::InputEvent::keyDown(eng::Key::G));
    // Two frames leave room for the key press to be handled and for the guide objects to disappear
    // before they are counted.
    world.step(1.0f / 60);
    world.step(1.0f / 60);
    EXPECT_FALSE(view.shown());
    EXPECT_EQ(view.guideCount(), 0);
}
