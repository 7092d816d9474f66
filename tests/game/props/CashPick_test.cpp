/*
 * Checks how a CashPick pays its value into the coins and switches itself off. The first fixture
 * slides tagged bodies through a resting note; the second uses the stack scene, where a magnet
 * field draws the note to the runner and the stack collects it there.
 */
#include "game/props/CashPick.h"

#include "game/data/GameData.h"
#include "tests/game/cakes/StackScene.h"
#include "tests/game/props/PropScene.h"

using game::CashPick;
using game::GameData;

namespace {

struct CashPickTest : propstest::PropScene {};

}  // namespace

TEST_F(CashPickTest, TwoCakesOfTheStackPayTheNoteOnce) {
    struct Row {
        const char* what;
        float secondCakeBehind;  // z distance between the two cakes
    };
    // Either way two Player bodies reach the note, and it must pay once: 100 + 30 gives 130, not
    // 160. In the first row both contacts fall in one physics step, so switching the note off must
    // already count for the second contact.
    const Row rows[] = {
        {"side by side: both enter in the same physics step", 0},
        {"one behind the other, as the stack runs", 0.7f},
    };
    for (const Row& row : rows) {
        GameData::SetCoins(100);
        GameData::Temp_Coins = 0;
        CashPick& note = prop<CashPick>("Note");
        note.value = 30;
        eng::GameObject& a = body("Player", 0);
        eng::GameObject& b = body("Player", -row.secondCakeBehind);
        slide({&a, &b});
        EXPECT_EQ(GameData::Coins(), 130) << row.what;
        EXPECT_EQ(GameData::Temp_Coins, 30) << row.what;
        EXPECT_FALSE(note.gameObject().activeSelf()) << row.what;
        for (eng::GameObject* o : {&note.gameObject(), &a, &b}) world.destroy(*o);
        world.step(propstest::kFrame);
    }
}

TEST_F(CashPickTest, BodiesNotOfTheStackLeaveTheNote) {
    GameData::SetCoins(0);
    CashPick& note = prop<CashPick>("Note");
    eng::GameObject& crate = body("Untagged", 0);
    // Starting at -2 it ends at z = 8, so it does pass through the note at z = 5.
    eng::GameObject& magnet = body("Magnet", -2);  // no runner: nothing to pull the note to
    slide({&crate, &magnet});
    EXPECT_EQ(GameData::Coins(), 0);
    EXPECT_TRUE(note.gameObject().activeSelf());
}

namespace {

struct CashPickMagnetTest : stacktest::StackFixture {};

}  // namespace

// The magnet's field pulls the note to the runner in half a second, where the
// stack meets it and it pays.
TEST_F(CashPickMagnetTest, MagnetPullsTheNoteToTheRunnerWhereTheStackCollectsIt) {
    build();
    // As in the game scene, the runner's body carries the main cake's volume.
    auto& runnerBody = player->gameObject().addComponent<eng::Rigidbody>();
    runnerBody.isKinematic = true;
    runnerBody.useGravity = false;
    GameData::SetCoins(0);
    eng::GameObject& noteObject = world.createObject("Note");
    // Kept inactive while its volume is set up, so the component wakes on a finished object.
    noteObject.setActive(false);
    noteObject.transform().setPosition({1.5f, 0, 6});
    auto& volume = noteObject.addComponent<eng::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.2f, 2.4f, 0.8f};
    volume.center = {0, 1.2f, 0};
    noteObject.addComponent<CashPick>();
    noteObject.setActive(true);

    eng::GameObject& field = world.createObject("MagnetField");
    field.tag = "Magnet";
    // Placed on the note itself, so the pull starts without the field having to move.
    field.transform().setPosition({1.5f, 0.5f, 6});
    auto& reach = field.addComponent<eng::BoxCollider>();
    reach.isTrigger = true;
    field.addComponent<eng::Rigidbody>().isKinematic = true;
    frame();
    const eng::Vec3 runnerAt = player->transform().position();
    runFor(0.25f);
    const float halfWay = glm::length(noteObject.transform().position() - runnerAt);
    // The two bounds place the note well between start and runner, which rules out both a jump and
    // a standstill.
    EXPECT_GT(halfWay, 0.3f);
    EXPECT_LT(halfWay, glm::length(eng::Vec3(1.5f, 0, 6) - runnerAt) - 0.3f);
    EXPECT_EQ(GameData::Coins(), 0);
    // 0.25 + 0.35 s makes 0.6 s, just past the half second of the pull.
    runFor(0.35f);
    EXPECT_FALSE(noteObject.activeSelf()) << "the main cake meets the note at the runner";
    // The value is not set in this test, so 20 is the component's default.
    EXPECT_EQ(GameData::Coins(), 20);
}
