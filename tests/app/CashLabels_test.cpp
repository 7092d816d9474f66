// Cash labels in the shipped game: the loose cakes of level 1's opening stretch
// each show one label as they join, over the cake that joined, and the carried
// main cake (made from the same template as a loose cake) never joins anything
// or shows labels of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/GameSession.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CashAmount.h"
#include "game/runner/PlayerMovement.h"
#include "tests/app/AppScenario.h"

TEST(CashLabels, EachJoiningCakeShowsOneLabelAndTheMainCakeNone) {
    using namespace apptest;
    TempData temp("labels");
    resetProcessState();
    app::GameSession session(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    game::GameManager* gm = game::GameManager::Instance();
    game::PlayerMovement* runner = gm->Player.get();
    game::CupReference* stack = runner->CakeRef.get();

    // Up to z = 23 the track holds only loose cakes (the first gates stand at 24):
    // play until the front cake of the line gets there.
    std::map<const game::CashAmount*, bool> shown;
    int labels = 0;
    std::size_t joined = 0;
    std::vector<std::string> texts;
    ASSERT_TRUE(runUntil(world, [&] {
        for (game::CashAmount* label : world.findObjectsOfType<game::CashAmount>(true)) {
            const bool now = label->gameObject().activeInHierarchy();
            if (now && !shown[label]) {
                ++labels;
                texts.push_back(label->txt ? label->txt->text : "");
            }
            shown[label] = now;
        }
        joined = std::max(joined, stack->AllObjsToFollow.size());
        float front = runner->transform().position().z;
        for (const auto& cake : stack->AllObjsToFollow)
            if (cake) front = std::max(front, cake->transform().position().z);
        return front > 23;
    }, 60));
    EXPECT_GE(joined, 3u) << "the bot collects the opening cakes";
    EXPECT_EQ(static_cast<std::size_t>(labels), joined) << ::testing::PrintToString(texts);
    for (const std::string& t : texts) EXPECT_EQ(t.find('\n'), std::string::npos) << t;
}
