// The drag-to-steer hint of the touch area in the shipped game: on the menu
// until the first touch, then gone for the whole run.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

// Follows the steering hint through one session: visible on the idle menu, hidden within three
// frames of a touch, and still hidden a second's worth of frames after the finger lifts. The bot
// is switched off because its own input could start the run before the hint is looked at.
TEST(TouchHint, ShowsUntilTheFirstTouchAndStaysAwayDuringTheRun) {
    TempData temp("touchhint");
    resetProcessState();
    app::Options o = botOptions(temp.dir);
    o.autoplay = false;
    fs::create_directories(temp.dir);
    app::GameSession session(o, SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    world.runFrames(30);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->TouchFeild);
    auto* field = gm->TouchFeild->getComponent<game::FixedTouchField>();
    ASSERT_TRUE(field && field->Help);
    eng::GameObject& hint = *field->Help;
    EXPECT_TRUE(hint.activeInHierarchy()) << "shown before the first touch";
    bool worded = false;
    // Any one matching text is enough, so the hint may hold further labels without breaking this
    // check.
    for (auto* text : hint.getComponentsInChildren<eng::Text>(true)) worded |= text->text == "DRAG TO STEER";
    EXPECT_TRUE(worded);

    auto* input = world.system<eng::Input>();
    input->queue(eng::InputEvent::touchDown(0, {360, 400}));
    world.runFrames(3);
    EXPECT_TRUE(game::FixedTouchField::Flag) << "the touch started the run";
    EXPECT_FALSE(hint.activeInHierarchy());
    input->queue(eng::InputEvent::touchUp(0, {360, 400}));
    world.runFrames(60);
    EXPECT_FALSE(hint.activeInHierarchy()) << "lifting the finger during the run brings no hint back";
}

}  // namespace
