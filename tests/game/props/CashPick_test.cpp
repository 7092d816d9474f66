#include "game/props/CashPick.h"

#include "game/flow/GameData.h"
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
    eng::GameObject& magnet = body("Magnet", -2);  // no runner: nothing to pull the note to
    slide({&crate, &magnet});
    EXPECT_EQ(GameData::Coins(), 0);
    EXPECT_TRUE(note.gameObject().activeSelf());
}
