/*
 * Swings a needle, reads a multiplier from its position and pays a random amount times that
 * multiplier. Each update moves a phase between -1 and 1, maps it through the curve to a position
 * and refreshes the multiplier. Either collect button sets opening_ and starts ShowReward, which
 * draws, shows and credits the amount before hiding the object. Enabling the object clears
 * opening_ and resets the phase.
 */
#include "game/meta/WellcomeBack.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/ending/CoinsGenerator.h"
#include "game/data/GameData.h"
#include "game/runner/Cues.h"

namespace game {

// The narrow zone is tested first, since the wider test would also accept it. With a maxDistance
// of 140, positions below 35 give 5, from 35 to just under 93.3 give 4, and the rest 3; the sign
// does not matter.
int WellcomeBack::MultiplierAt(float needleX, float maxDistance) {
    const float x = std::abs(needleX);
    if (x < 0.25f * maxDistance) return 5;
    if (x < 2 * maxDistance / 3) return 4;
    return 3;
}

void WellcomeBack::onEnable() {
    opening_ = false;
    if (eng::Animator* a = Giftanim.get()) a->setBool("Open", false);
    value = -1;
    dir = 1;
    if (eng::Text* t = RewardAmount.get()) t->gameObject().setActive(false);
    if (eng::GameObject* c = confettiParticles.get()) c->setActive(false);
    for (const eng::Ref<eng::Button>& b : {collect, collectMulti})
        if (eng::Button* button = b.get()) button->interactable = true;
}

void WellcomeBack::update() {
    if (dir == 0) return;
    // A frame's step can carry the phase past an end, say to 1.03. The direction is set rather
    // than flipped, so a phase still outside on the next frame keeps heading back instead of
    // sticking there.
    if (value <= -1) dir = 1;
    else if (value >= 1) dir = -1;
    value += time().deltaTime * dir * speed;
    // The multiplier follows the needle's position, so without an Indicator it keeps its last
    // value.
    if (eng::Transform* needle = Indicator.get()) {
        eng::Vec3 p = needle->localPosition();
        p.x = Behavior.evaluate(value) * Distance;
        needle->setLocalPosition(p);
        multiply = MultiplierAt(p.x, MaxDistance);
        if (eng::Text* t = multiplyText.get()) t->text = "X" + std::to_string(multiply);
    }
}

int WellcomeBack::RandomGift() {
    const int step = mulipleOf > 0 ? mulipleOf : 1;
    // Integer division rounds down to a multiple of the step: 47 with step 10 becomes 40. The
    // result can therefore drop below minAmount, as 25 becomes 20. The guard above prevents a
    // division by zero.
    randomAmount = world().random().range(minAmount, MaxAmount) / step * step;
    return randomAmount;
}

// The needle keeps swinging here, so the multiplier that counts is the one under it when
// ShowReward draws the amount, about 1.5 seconds later.
void WellcomeBack::CollectReward() {
    if (opening_) return;
    opening_ = true;
    if (eng::Animator* a = Giftanim.get()) a->setBool("Open", true);
    if (eng::Button* b = collectMulti.get()) b->interactable = false;
    startRoutine(ShowReward());
}

void WellcomeBack::CollectReward2x() {
    if (opening_) return;
    opening_ = true;
    // With no speed the phase stands still, so the multiplier at the press is still there when
    // ShowReward reads it.
    speed = 0;
    if (eng::Animator* a = Giftanim.get()) a->setBool("Open", true);
    startRoutine(ShowReward());
}

eng::Routine WellcomeBack::ShowReward() {
    co_await eng::seconds(0.2);
    Cues::play(SoundType::GiftOpen, 1);
    co_await eng::seconds(0.9);
    if (eng::GameObject* c = confettiParticles.get()) c->setActive(true);
    co_await eng::seconds(0.4);
    // CollectReward leaves its own button enabled and CollectReward2x leaves both; until this
    // point opening_ alone turns repeated presses away.
    for (const eng::Ref<eng::Button>& b : {collect, collectMulti})
        if (eng::Button* button = b.get()) button->interactable = false;
    // Kept in a local because multiply may change during the next half second. A draw of 40 under
    // X4 shows 160 and credits 160.
    const int shown = RandomGift() * multiply;
    if (eng::Text* t = RewardAmount.get()) {
        t->gameObject().setActive(true);
        t->text = std::to_string(shown);
    }
    co_await eng::seconds(0.5);
    if (CoinsGenerator* fountain = coinGenerator.get()) fountain->Generate(nullptr, 0);
    // The amount on the screen is the amount paid.
    GameData::AddCoins(shown);
    // The coins are already credited; this pause only keeps the amount on screen before the object
    // is disabled.
    co_await eng::seconds(3);
    if (eng::Button* b = collectMulti.get()) b->interactable = true;
    gameObject().setActive(false);
}

void WellcomeBack::reflect(eng::Reflector& r) {
    r.field("coinGenerator", coinGenerator);
    r.field("confettiParticles", confettiParticles);
    r.field("RewardAmount", RewardAmount);
    r.field("Giftanim", Giftanim);
    r.field("Behavior", Behavior);
    r.field("Indicator", Indicator);
    r.field("collect", collect);
    r.field("collectMulti", collectMulti);
    r.field("MaxDistance", MaxDistance);
    r.field("multiplyText", multiplyText);
    r.field("speed", speed);
    r.field("Distance", Distance);
    r.field("minAmount", minAmount);
    r.field("MaxAmount", MaxAmount);
    r.field("mulipleOf", mulipleOf);
}

}  // namespace game
