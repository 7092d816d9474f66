// The completion screen's reward offers and the menu's cake offer. After a level
// the needle offer comes first (a video multiplies the reward by the zone under
// the swinging needle); "No thanks" leads to the fixed offer (a video for five
// times the reward, or the plain reward). Each pays once and reloads into the
// next level three seconds later.
#include "engine/math/Curve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ending/CoinsGenerator.h"
#include "game/ending/MultiReward.h"
#include "game/ending/MultiRewardOnVideo.h"
#include "game/flow/GameSceneParts.h"
#include "game/flow/SceneKit.h"
#include "game/services/ShowRewardedAd.h"

namespace game {

namespace {

using eng::Color;
using kit::at;
using kit::stretch;

constexpr float kNeedleReach = 250;  // canvas units from the scale's centre to its end

// A button that plays a rewarded video for `location`; its reward runs `onReward`.
eng::Button& videoButton(eng::World& world, eng::Transform& parent, const std::string& name, const kit::Place& place,
                         const std::string& caption, const std::string& location, std::function<void()> onReward) {
    eng::Button& button = kit::button(world, name, parent, place, caption, kit::kMint, nullptr);
    // A play sign: the arrow turned to point right.
    kit::image(world, "Video", button.transform(), at({0, 0.5f}, {60, 0}, {70, 70}), "arrow", Color::white())
        .transform()
        .setLocalEulerAngles({0, 0, -90});
    auto& ad = button.gameObject().addComponent<ShowRewardedAd>();
    ad.PanelName = "LevelComplete";
    ad.Location = location;
    ad.OnRewarded.addListener(std::move(onReward));
    return button;
}

// The scale under the needle: outer x2, middle x3, centre x4, as the needle's zones pay.
void needleScale(eng::World& world, eng::Transform& parent) {
    struct Band {
        float from, to;
        Color color;
        const char* text;
    };
    const Band bands[] = {{-250, -150, {0.95f, 0.45f, 0.4f}, "x2"}, {-150, -50, {1, 0.7f, 0.3f}, "x3"},
                          {-50, 50, {0.4f, 0.85f, 0.45f}, "x4"},     {50, 150, {1, 0.7f, 0.3f}, "x3"},
                          {150, 250, {0.95f, 0.45f, 0.4f}, "x2"}};
    for (const Band& band : bands) {
        const float width = band.to - band.from;
        eng::Image& cell = kit::image(world, std::string("Band") + band.text, parent,
                                      at({0.5f, 0.5f}, {band.from + width / 2, 0}, {width - 6, 90}), "rounded",
                                      band.color);
        kit::label(world, "Text", cell.transform(), stretch(), band.text, 40, Color::white());
    }
}

MultiRewardOnVideo& needleOffer(eng::World& world, eng::Transform& card, eng::GameObject& fiveTimes) {
    eng::GameObject& offer = kit::rect(world, "NeedleOffer", card, at({0.5f, 0.3f}, {0, 0}, {800, 420}));
    auto& needle = offer.addComponent<MultiRewardOnVideo>();
    eng::GameObject& scale = kit::rect(world, "Scale", offer.transform(), at({0.5f, 1}, {0, -70}, {520, 90}));
    needleScale(world, scale.transform());
    eng::Image& pointer = kit::image(world, "Indicator", scale.transform(), at({0.5f, 0.5f}, {0, 70}, {60, 60}),
                                     "arrow", kit::kCocoa);
    pointer.transform().setLocalEulerAngles({0, 0, 180});  // points down at the scale
    needle.Indicator = &pointer.transform();
    needle.Distance = kNeedleReach;
    needle.speed = 1.2f;
    needle.Behavior = eng::AnimationCurve({{-1, -1, 1, 1}, {1, 1, 1, 1}});
    needle.multipleText = &kit::label(world, "Multiple", offer.transform(), at({0.5f, 0.55f}, {-130, 0}, {200, 80}),
                                      "X2", 56, kit::kPink);
    needle.AmountTxt = &kit::label(world, "Amount", offer.transform(), at({0.5f, 0.55f}, {110, 0}, {280, 80}), "+0",
                                   56, kit::kGold);
    eng::Ref<MultiRewardOnVideo> self(&needle);
    eng::Button& claim = videoButton(world, offer.transform(), "ClaimVideo", at({0.5f, 0.2f}, {0, 0}, {460, 120}),
                                     "CLAIM", "MultiReward", [self] {
                                         if (MultiRewardOnVideo* n = self.get()) n->Rewarded();
                                     });
    claim.onClick.addListener([self] {
        if (MultiRewardOnVideo* n = self.get()) n->OnPressWatchVideo();
    });
    needle.MultiBtn = &claim;
    eng::Ref<eng::GameObject> next(&fiveTimes), own(&offer);
    needle.NormalBtn = &kit::button(world, "NoThanks", offer.transform(), at({0.5f, 0}, {0, -10}, {320, 80}),
                                    "NO THANKS", kit::kSky, [next, own] {
                                        if (eng::GameObject* o = own.get()) o->setActive(false);
                                        if (eng::GameObject* n = next.get()) n->setActive(true);
                                    });
    return needle;
}

MultiReward& fiveTimesOffer(eng::World& world, eng::Transform& card) {
    eng::GameObject& offer = kit::rect(world, "FiveTimesOffer", card, at({0.5f, 0.3f}, {0, 0}, {800, 420}));
    auto& five = offer.addComponent<MultiReward>();
    kit::image(world, "Coin", offer.transform(), at({0.5f, 1}, {-150, -70}, {110, 110}), "coin", Color::white());
    five.MultipleText = &kit::label(world, "Multiple", offer.transform(), at({0.5f, 1}, {60, -70}, {300, 110}), "0",
                                    80, kit::kGold);
    eng::Ref<MultiReward> self(&five);
    five.MultiBtn = &videoButton(world, offer.transform(), "ClaimFive", at({0.5f, 0.45f}, {0, 0}, {520, 130}),
                                 "CLAIM X5", "FiveTimes", [self] {
                                     if (MultiReward* m = self.get()) m->Rewarded();
                                 });
    five.NormalBtn = &kit::button(world, "Claim", offer.transform(), at({0.5f, 0.1f}, {0, 0}, {360, 90}),
                                  "JUST CLAIM", kit::kSky, [self] {
                                      if (MultiReward* m = self.get()) m->NormalReward();
                                  });
    offer.setActive(false);
    return five;
}

}  // namespace

void buildRewardScreens(eng::World& world, Screens& s, eng::Transform& card) {
    // The run's counter goes with the run's screen: this screen shows its own,
    // with a fountain of its own flying into it. The fountain comes last, so its
    // coins fly over the card and the counter.
    eng::Transform& screen = *card.parent();
    eng::GameObject& counter = coinCounter(world, screen, {1, 1}, {-180, -80});
    MultiReward& five = fiveTimesOffer(world, card);
    MultiRewardOnVideo& needle = needleOffer(world, card, five.gameObject());

    eng::GameObject& fountainObject = kit::rect(world, "CoinFountain", screen, at({0.5f, 0.4f}, {0, 0}, {10, 10}));
    auto& fountain = fountainObject.addComponent<CoinsGenerator>();
    fountain.coin1 = s.coins->coin1;
    fountain.endingPosition = &counter.transform();
    fountain.totalNumOfCoins = 10;
    fountain.randomDifference = 60;
    fountain.PollingArray.resize(20);  // the pool's size
    five.coinsGen = &fountain;
    needle.coinsGen = &fountain;
    buildUnlockBar(world, card);
}

}  // namespace game
