/*
 * Runs the cross-promotion tile through its life: it fills in the name, shows its popup, swaps the
 * icon after each squeeze, and on a click sends an analytics event and opens the link.
 */
#include "game/splash/CrossProm.h"

#include <gtest/gtest.h>

#include "../services/Fakes.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

TEST(CrossProm, ShowsTheNameAndCyclesTheIconAfterEachSqueezeAndReportsAClick) {
    eng::World world;
    world.addSystem<eng::TweenSystem>();
    game::testing::ServiceFakes fakes;
    game::testing::FakeDevice device;
    eng::GameObject& object = world.createObject("CrossProm");
    // Inactive while its fields are set, so it starts with the name, icons and targets in place.
    object.setActive(false);
    auto& promo = object.addComponent<game::CrossProm>();
    promo.Name = "CandyTower";
    promo.URL = "https://store.example/candytower";
    promo.IconsSp = {"star", "coin"};
    promo.Txt = &world.createObject("Name").addComponent<eng::Text>();
    promo.icon = &world.createObject("Icon").addComponent<eng::Image>();
    eng::GameObject& popup = world.createObject("Popup");
    popup.setActive(false);
    promo.Popup = &popup;
    object.setActive(true);

    std::vector<std::string> sprites;
    world.step(0.1f);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(promo.Txt->text, "CandyTower");
    // Squeezes start at 0.1 s, 2.4 s, 4.7 s...; each turns the picture as it ends 0.3 s later.
    world.runFor(1.0, 0.1f);
    for (int i = 0; i < 3; ++i) {
        // One period is 2.3 s, so the samples fall at about 1.1, 3.4 and 5.7 s, after the squeezes
        // ending at 0.4, 2.7 and 5.0 s. With two icons the third sample wraps round to "star".
        if (i > 0) world.runFor(2.3, 0.1f);
        sprites.push_back(promo.icon->sprite);
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"star", "coin", "star"}));
    EXPECT_NEAR(promo.icon->transform().localScale().x, 1.0f, 1e-4f) << "the squeeze settles back";

    promo.promoClick();
    EXPECT_EQ(fakes.analytics.lines(), (std::vector<std::string>{"Extras CrossPromo CandyTower_Click"}));
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://store.example/candytower"}));
}
