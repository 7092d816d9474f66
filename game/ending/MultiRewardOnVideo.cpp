/*
 * Swings a needle and turns its position into the reward on offer. onEnable resets phase, buttons
 * and price; each update moves the needle and, through zoneAt and showZone, rewrites multiply,
 * which both payout methods read. dir gates the motion: a press sets it to 0 and a delayed Resume
 * restarts it. Both payouts pass through settle first, so one opening of the screen pays at most
 * once.
 */
#include "game/ending/MultiRewardOnVideo.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CoinsGenerator.h"
#include "game/ending/RewardPayout.h"
#include "game/ending/EndingHub.h"
#include "game/runner/Cues.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {
constexpr float kCentreLimit = 50;   // |local x| below it: centre zone
constexpr float kMiddleLimit = 150;  // |local x| below it: middle zone
}  // namespace

// Only the distance from the middle counts, and both limits are exclusive: -49 is centre, 50 is
// middle, -150 is outer. The inner limit is tested first, since an x below 50 is also below 150.
MultiRewardOnVideo::Zone MultiRewardOnVideo::zoneAt(float localX) {
    const float x = std::fabs(localX);
    if (x < kCentreLimit) return {4, 8, 3};
    if (x < kMiddleLimit) return {3, 4, 2};
    return {2, 2, 1};
}

void MultiRewardOnVideo::onEnable() {
    value = -1;
    dir = 1;
    PriceAmount = reward::levelReward(*this);
    // A reopened screen starts afresh, buttons included.
    paid_ = false;
    reward::setInteractable(MultiBtn, NormalBtn, true);
    if (!Indicator)
        eng::log::error("MultiRewardOnVideo on '" + name() + "': Indicator is not set; the multiplier stays at " +
                        std::to_string(multiply));
}

void MultiRewardOnVideo::update() {
    if (dir == 0) return;
    // The turn comes on the pass after an end is crossed, so value can briefly exceed the range:
    // at 1.02 dir becomes -1 and this same pass already moves back.
    if (value <= -1)
        dir = 1;
    else if (value >= 1)
        dir = -1;
    value += time().deltaTime * dir * speed;
    if (eng::Transform* needle = Indicator.get()) {
        eng::Vec3 p = needle->localPosition();
        // A curve value of 0.5 with a Distance of 200 puts the needle at x 100, in the middle
        // zone.
        p.x = Behavior.evaluate(value) * Distance;
        needle->setLocalPosition(p);
        showZone(zoneAt(needle->localPosition().x));
    }
}

// For money, a price of 100 in the centre zone shows +400 and X4.
void MultiRewardOnVideo::showZone(const Zone& zone) {
    multiply = isCakereward ? zone.cakes : zone.money;
    if (isCakereward) {
        const eng::Ref<eng::GameObject>* cards[] = {&card1, &card2, &card3};
        for (int i = 0; i < 3; ++i)
            if (eng::GameObject* card = cards[i]->get()) card->setActive(zone.card == i + 1);
    }
    if (eng::Text* text = AmountTxt.get()) text->text = "+" + std::to_string(multiply * PriceAmount);
    if (eng::Text* text = multipleText.get()) text->text = "X" + std::to_string(multiply);
}

void MultiRewardOnVideo::OnPressWatchVideo() {
    if (paid_) return;  // frozen for good: nothing may swing it on again
    // Zero makes update return early, so multiply holds its value while the needle waits.
    dir = 0;
    Cues::play(SoundType::ButtonClick, 1);
    invoke("Resume", kResumeDelay, [this] { Resume(); });
}

// Restarts at 1 whatever the direction was before the press; at the upper end update turns it
// back.
void MultiRewardOnVideo::Resume() { dir = 1; }

bool MultiRewardOnVideo::settle() {
    if (paid_) return false;
    paid_ = true;
    dir = 0;
    // A Resume still pending would set dir to 1 and let multiply change after the payment.
    cancelInvoke("Resume");
    reward::setInteractable(MultiBtn, NormalBtn, false);
    return true;
}

void MultiRewardOnVideo::Rewarded() {
    if (!settle()) return;
    reward::payCoins(multiply * PriceAmount, coinsGen, *this);
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {reward::completedLevelLabel(), "MultiReward"});
    EndingHub* manager = EndingHub::Instance();
    // Only a level with a customer ending schedules the reload from here.
    if (manager && manager->completedLevelHasCustomerEnding())
        invoke("RestartLevel", kReloadDelay, [this] { RestartLevel(); });
}

void MultiRewardOnVideo::CakeReward() {
    if (!settle()) return;
    EndingHub* manager = EndingHub::Instance();
    PlayerMovement* player = manager ? manager->Player.get() : nullptr;
    CupReference* stack = player ? player->CakeRef.get() : nullptr;
    // A missing hub, player or stack all arrive here as null.
    if (!stack) {
        eng::log::error("MultiRewardOnVideo on '" + name() +
                        "': no runner stack (GameManager Player CakeRef) to add the cakes to");
        return;
    }
    stack->AddCakes(multiply);
}

void MultiRewardOnVideo::RestartLevel() { world().reloadScene(); }

void MultiRewardOnVideo::reflect(eng::Reflector& r) {
    r.field("Indicator", Indicator);
    r.field("value", value);
    r.field("Distance", Distance);
    r.field("speed", speed);
    r.field("dir", dir);
    r.field("Behavior", Behavior);
    r.field("AmountTxt", AmountTxt);
    r.field("multipleText", multipleText);
    r.field("MaxDis", MaxDis);
    r.field("multiply", multiply);
    r.field("PriceAmount", PriceAmount);
    r.field("MultiBtn", MultiBtn);
    r.field("NormalBtn", NormalBtn);
    r.field("coinsGen", coinsGen);
    r.field("isCakereward", isCakereward);
    r.field("card1", card1);
    r.field("card2", card2);
    r.field("card3", card3);
}

}  // namespace game
