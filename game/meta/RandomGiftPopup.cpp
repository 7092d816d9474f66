/*
 * Draws the coin amount in awake, shows it and leaves it in EndingHub, where RandomGift's collect
 * methods read it. From then on opening_ steers the popup: onEnable sets it by whether the gift is
 * ready, and fixedUpdate starts the opening if the gift becomes ready while the countdown shows.
 * On both paths ShowReward follows kRevealSeconds later through invoke.
 */
#include "game/meta/RandomGiftPopup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ending/EndingHub.h"
#include "game/meta/RandomGift.h"

namespace game {

namespace {
void show(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
// GameManager's flag is never cleared once set, so the stored state must agree:
// a popup opened after the gift was taken shows the countdown, not a gift that pays nothing.
bool giftReady() {
    EndingHub* gm = EndingHub::Instance();
    return gm && gm->isRandomRewardAvailable && RandomGift::RandomGiftAvailable();
}
}  // namespace

int RandomGiftPopup::RandomReward() {
    const int step = MultipleOf > 0 ? MultipleOf : 1;  // a step of 0 would divide by zero
    const int drawn = world().random().range(minAmount, maxAmount);
    // Integer division drops the remainder: with a step of 50, a draw of 437 gives 437 / 50 = 8,
    // then 400. With the default bounds the highest result is 450, as 500 itself is not drawn.
    return drawn / step * step;
}

void RandomGiftPopup::awake() {
    anim = getComponent<eng::Animator>();
    const int drawn = RandomReward();
    if (eng::Text* text = amount.get()) text->text = std::to_string(drawn);
    if (EndingHub* gm = EndingHub::Instance()) gm->randomRewardAmount = drawn;
    else eng::log::error("RandomGiftPopup on '" + name() + "': the scene has no GameManager to hold the reward");
}

void RandomGiftPopup::onEnable() {
    if (giftReady()) {
        eng::log::error("Random gift available");
        GetGift();
        return;
    }
    eng::log::error("Random gift not available");
    if (eng::Text* text = timertxt.get()) text->gameObject().setActive(true);
    show(closeButton, true);
    show(CollectBeforeTimeButton, true);
    // Clearing opening_ lets fixedUpdate start the opening later; it also holds the animation
    // still while the countdown shows.
    setOpening(false);
    show(reward, false);
}

void RandomGiftPopup::GetGift() {
    if (eng::Text* text = timertxt.get()) text->gameObject().setActive(false);
    show(closeButton, false);
    show(CollectBeforeTimeButton, false);
    // Set here so that fixedUpdate doesn't start the opening again and schedule a second
    // ShowReward.
    setOpening(true);
    invoke("ShowReward", kRevealSeconds, [this] { ShowReward(); });
}

void RandomGiftPopup::fixedUpdate() {
    // opening_ makes this a one-time step: the gift stays ready over many updates, but only the
    // first one gets in.
    if (giftReady() && !opening_) {
        setOpening(true);
        invoke("ShowReward", kRevealSeconds, [this] { ShowReward(); });
    }
}

void RandomGiftPopup::setOpening(bool value) {
    opening_ = value;
    if (eng::Animator* a = anim.get()) a->setEnabled(value);
}

void RandomGiftPopup::ShowReward() { show(reward, true); }

void RandomGiftPopup::PlayParticles() { show(confetti, true); }

// Puts the closed gift back for the next opening. opening_ can stay as it is, because onEnable
// sets it on either path.
void RandomGiftPopup::Reset() {
    show(reward, false);
    show(gift, true);
    gameObject().setActive(false);
}

void RandomGiftPopup::reflect(eng::Reflector& r) {
    r.field("reward", reward);
    r.field("gift", gift);
    r.field("confetti", confetti);
    r.field("closeButton", closeButton);
    r.field("CollectBeforeTimeButton", CollectBeforeTimeButton);
    r.field("amount", amount);
    r.field("timertxt", timertxt);
    r.field("minAmount", minAmount);
    r.field("maxAmount", maxAmount);
    r.field("MultipleOf", MultipleOf);
}

}  // namespace game
