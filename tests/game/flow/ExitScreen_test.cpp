/*
 * Checks both answers to the quit dialog: refusing sets time running and brings back the gift
 * button, and the menu too if no run is under way; confirming requests a quit. openDialog sets the
 * stopped state by hand after the scene is loaded, so the tests call ExitGame directly and need no
 * back key.
 */
#include "game/flow/ExitScreen.h"

#include <gtest/gtest.h>

#include "FlowScene.h"

using flowtest::FlowFixture;
using game::ExitScreen;

namespace {

// The flow scene with the quit dialog open over it, as after the back key:
// time stopped, the menu and the gift button hidden.
class ExitScreenTest : public FlowFixture {
protected:
    ExitScreen* dialog = nullptr;

    void SetUp() override {
        FlowFixture::SetUp();
        writeLayouts();
    }
    void build(eng::World& w) override {
        FlowFixture::build(w);
        eng::GameObject& o = w.createObject("ExitScreen");
        dialog = &o.addComponent<ExitScreen>();
    }
    void openDialog() {
        world.setTimeScale(0);
        s.mainMenu->setActive(false);
        s.gift->gameObject().setActive(false);
        dialog->gameObject().setActive(true);
    }
};

}  // namespace

TEST_F(ExitScreenTest, ClosingTheDialogUndoesWhatTheBackKeyDid) {
    struct Row {
        const char* what;
        bool inRun;
        bool menuBack;
    };
    const Row rows[] = {{"from the menu", false, true}, {"during a run", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        load();
        // A touch and one frame start the run. openDialog hides the menu in both rows, so ExitGame
        // has to tell them apart and leave it hidden here.
        if (row.inRun) {
            touchDown();
            frame();
        }
        openDialog();
        dialog->ExitGame(false);
        EXPECT_EQ(s.mainMenu->activeSelf(), row.menuBack);
        EXPECT_EQ(s.gamePlay->activeSelf(), row.inRun);
        EXPECT_TRUE(s.gift->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(world.time().timeScale, 1);
        EXPECT_FALSE(dialog->gameObject().activeSelf());
        EXPECT_FALSE(world.quitRequested());
    }
}

TEST_F(ExitScreenTest, ConfirmingQuitsTheGame) {
    load();
    openDialog();
    dialog->ExitGame(true);
    EXPECT_TRUE(world.quitRequested());
}
