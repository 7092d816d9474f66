// The magnet power-up from the track to the runner: a cake through the pickup
// offers the advert, the reward switches the magnet on for TotalTime seconds.
#include "game/runner/Magnet_Pickable.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/runner/MagnetController.h"
#include "game/runner/PlayerMovement.h"
#include "game/presentation/AdLoadingPanel.h"
#include "tests/game/unlock/UnlockScene.h"

namespace {

using game::Magnet_Pickable;
using game::MagnetController;

// Links the pieces as the game does: the manager points to the runner, the runner to the magnet,
// and the magnet to its bar and fill image. A pickup is given only its model, so it has to find
// the magnet through these links.
class MagnetTest : public unlocktest::QuietManager {
protected:
    MagnetController* magnet = nullptr;
    eng::GameObject* bar = nullptr;
    eng::Image* fill = nullptr;
    eng::GameObject* cake = nullptr;
    game::PlayerMovement* runner = nullptr;

    void SetUp() override {
        // The base sets up first, because the manager used below is not created here.
        QuietManager::SetUp();
        world.createObject("Canvas").addComponent<game::AdLoadingPanel>();

        // The runner only holds the link to its magnet here.
        eng::GameObject& runnerObject = world.createObject("Runner");
        runnerObject.setActive(false);
        runner = &runnerObject.addComponent<game::PlayerMovement>();
        manager->Player = runner;

        bar = &world.createObject("MagnetBar");
        fill = &world.createObject("Fill", &bar->transform()).addComponent<eng::Image>();
        eng::GameObject& magnetObject = world.createObject("Magnet");
        // Activating this object is what starts the magnet, so it stays off while it is wired and
        // until a reward switches it on.
        magnetObject.setActive(false);
        magnet = &magnetObject.addComponent<MagnetController>();
        magnet->MagneFillBar = bar;
        magnet->MagneFillImg = fill;
        runner->Magnet = magnet;
        bar->setActive(false);

        cake = &world.createObject("Cake", nullptr);
        // The cake waits at z = -10, clear of the pickups at 5 and 15, until passThrough moves it.
        cake->transform().setPosition({0, 0, -10});
        cake->tag = "Player";
        cake->addComponent<eng::BoxCollider>().isTrigger = true;
        // A kinematic body is not moved by gravity or forces, so the cake stays where the test
        // puts it.
        cake->addComponent<eng::Rigidbody>().isKinematic = true;
    }

    Magnet_Pickable& pickup(float z) {
        eng::GameObject& go = world.createObject("MagnetPickup");
        go.transform().setPosition({0, 0, z});
        auto& box = go.addComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 2, 0.4f};
        auto& pick = go.addComponent<Magnet_Pickable>();
        pick.MagnetObj = &world.createObject("Model", &go.transform());
        return pick;
    }

    // The cake passes through the volume at z; the loading overlay then runs out.
    void passThrough(float z) {
        // The cake spends 0.1 s inside the volume and 1.2 s away from it, so one pass takes 1.3 s
        // of game time.
        cake->transform().setPosition({0, 0, z});
        world.runFor(0.1);
        cake->transform().setPosition({0, 0, -10});
        world.runFor(1.2);
    }
};

TEST_F(MagnetTest, TheRewardRunsTheMagnetForItsTimeAndASecondPickupDoesNotExtendIt) {
    Magnet_Pickable& first = pickup(5);
    Magnet_Pickable& second = pickup(15);
    passThrough(5);
    ASSERT_EQ(fakes.ads.calls, (std::vector<std::string>{"ShowRewarded GamePlay_Magnet"}));
    EXPECT_FALSE(magnet->gameObject().activeSelf()) << "nothing before the video is watched";
    // The magnet's time starts here, when the reward is granted, not at the pickup.
    fakes.ads.grantRewards();
    EXPECT_TRUE(magnet->gameObject().activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(first.MagnetObj->activeSelf());

    world.runFor(5);
    passThrough(15);
    fakes.ads.grantRewards();
    EXPECT_FALSE(second.MagnetObj->activeSelf());
    // 5 s, the 1.3 s of the second pass and these 3.7 s make 10 s since the first reward. A full
    // time of 20 s is then half used; had the second reward started it afresh, the bar would stand
    // at about 0.8.
    world.runFor(10 - 5 - 1.3);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 2e-3f) << "half the time left 10 s after the first reward";

    // The two checks at 19.95 s and 20.05 s close in on the end from both sides.
    world.runFor(9.95);
    EXPECT_TRUE(magnet->gameObject().activeSelf()) << "19.95 s";
    world.runFor(0.1);
    EXPECT_FALSE(magnet->gameObject().activeSelf()) << "20.05 s: the second pickup added nothing";
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(MagnetTest, ThePickupOffersTheAdvertOnceAndOnlyToACake) {
    Magnet_Pickable& pick = pickup(5);
    cake->tag = "Untagged";
    passThrough(5);
    EXPECT_TRUE(fakes.ads.calls.empty()) << "a body that is not a cake";

    cake->tag = "Player";
    fakes.ads.rewardedReady = false;
    passThrough(5);
    passThrough(5);
    EXPECT_TRUE(fakes.ads.calls.empty()) << "no advert ready: nothing shows";
    // The first touch by a cake switches the collider off whether or not an advert can show, so
    // the pass made once an advert is ready offers nothing either.
    EXPECT_FALSE(pick.col->enabled()) << "but the pickup is spent";
    fakes.ads.rewardedReady = true;
    passThrough(5);
    EXPECT_TRUE(fakes.ads.calls.empty());
    EXPECT_FALSE(magnet->gameObject().activeSelf());
}

TEST_F(MagnetTest, TheLevelStartSwitchesARunningMagnetOff) {
    // Activating the magnet directly skips the pickup and the advert, and brings up the bar as a
    // reward would.
    magnet->gameObject().setActive(true);
    EXPECT_TRUE(bar->activeSelf());
    // The runner's object is inactive, but a direct call still works, and it reaches the magnet
    // through the runner's link.
    runner->Reset();
    EXPECT_FALSE(magnet->gameObject().activeSelf());
    EXPECT_FALSE(bar->activeSelf());
}

}  // namespace
