/*
 * Runs the gift's cycle as two routines that hand over to each other. Countdown ticks until the
 * hours reach 0, then Gift marks the gift ready and waits, frame by frame, for the stored flag to
 * clear before it refills the count and starts Countdown again. The collect methods never call
 * these routines: they clear the flag through takeGift, and Gift notices the change on a later
 * frame.
 */
#include "game/meta/RandomGift.h"

#include <algorithm>

#include "game/ending/CoinsGenerator.h"
#include "game/data/GameData.h"
#include "game/ending/EndingHub.h"

namespace game {

namespace {
void show(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
void show(const eng::Ref<eng::Text>& text, bool active) {
    if (eng::Text* t = text.get()) t->gameObject().setActive(active);
}
}  // namespace

bool RandomGift::RandomGiftAvailable() { return GameData::Store().getInt(kAvailableKey, 0) == 1; }

void RandomGift::SetRandomGiftAvailable(bool value) { GameData::Store().setInt(kAvailableKey, value ? 1 : 0); }

void RandomGift::start() {
    anim = getComponent<eng::Animator>();
    // Writes the count's own values back unchanged, which puts it on both texts before the first
    // tick.
    SetTimer(m_time.hours(), m_time.minute(), m_time.seconds());
    startRoutine(Countdown());
}

void RandomGift::SetTimer(int hours, int minutes, int seconds) {
    m_time.setHours(hours);
    m_time.setMinute(minutes);
    m_time.setSeconds(seconds);
    UpdateTimer();
}

void RandomGift::ResetTimer() { SetTimer(CoundownTime::kFullHours, 0, 0); }

std::string RandomGift::TimerText(int hours, int minutes, int seconds) {
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}

void RandomGift::UpdateTimer() {
    const std::string shown = TimerText(m_time.hours(), m_time.minute(), m_time.seconds());
    if (eng::Text* t = Timertxt.get()) t->text = shown;
    if (eng::Text* t = PopupTimerTxt.get()) t->text = shown;
}

// Seconds run from 60 down to 1, and reaching 0 carries into the minutes. Minute 0 is skipped:
// 4:1:1 goes straight to 3:59:60, so an hour lasts 59 * 60 = 3,540 ticks. A full count starts at
// 5:0:0, where the seconds drop to -1 and the same carry gives 4:59:60 after one tick; four such
// hours follow.
void RandomGift::tick() {
    int seconds = m_time.seconds() - 1;
    m_time.setSeconds(seconds);
    if (seconds > 0) return;
    const int minute = std::clamp(m_time.minute() - 1, 0, 60);
    m_time.setMinute(minute);
    m_time.setSeconds(60);
    if (minute == 0) {
        m_time.setHours(std::clamp(m_time.hours() - 1, 0, CoundownTime::kFullHours));
        m_time.setMinute(59);
    }
}

eng::Routine RandomGift::Countdown() {
    // The hours alone end the count: 1:1:1 steps to 0:59:60 and the gift is ready. A count already
    // at 0 hours goes to Gift without a wait.
    while (m_time.hours() > 0 && !Test) {
        co_await eng::seconds(1);
        tick();
        UpdateTimer();
    }
    startRoutine(Gift());
}

eng::Routine RandomGift::Gift() {
    if (EndingHub* gm = EndingHub::Instance()) gm->isRandomRewardAvailable = true;
    show(shine, true);
    show(ReadyTxt, true);
    show(Timertxt, false);  // the count gives way to the ready text
    // Must be set before the wait below, which would otherwise end at once and start a new count.
    SetRandomGiftAvailable(true);
    setAnimBool(true);
    while (RandomGiftAvailable()) co_await eng::nextFrame();
    show(shine, false);
    show(ReadyTxt, false);
    show(Timertxt, true);
    ResetTimer();
    startRoutine(Countdown());
}

// Clears the flag before the caller pays, so a second press finds no gift.
bool RandomGift::takeGift() {
    if (!RandomGiftAvailable()) return false;
    setAnimBool(false);
    SetRandomGiftAvailable(false);
    return true;
}

void RandomGift::CollectGift() {
    if (!takeGift()) return;
    if (CoinsGenerator* fountain = coinGenerator.get()) fountain->Generate(nullptr, 0);
    invoke("HidePopup", 3, [this] { HidePopup(); });
    if (EndingHub* gm = EndingHub::Instance()) GameData::AddCoins(gm->randomRewardAmount);
}

void RandomGift::CollectGift2x() {
    if (!takeGift()) return;
    // 2LL makes the doubling run in long long, out of reach of an int overflow.
    if (EndingHub* gm = EndingHub::Instance()) GameData::AddCoins(2LL * gm->randomRewardAmount);
}

void RandomGift::setAnimBool(bool value) {
    if (eng::Animator* a = anim.get()) a->setBool("GiftAvailable", value);
}

void RandomGift::reflect(eng::Reflector& r) {
    r.field("coinGenerator", coinGenerator);
    r.field("box", box);
    r.field("cap", cap);
    r.field("Timertxt", Timertxt);
    r.field("PopupTimerTxt", PopupTimerTxt);
    r.field("ReadyTxt", ReadyTxt);
    r.field("button", button);
    r.field("shine", shine);
    r.field("Test", Test);
}

}  // namespace game
