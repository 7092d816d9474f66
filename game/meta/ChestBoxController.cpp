/*
 * Runs a chest-opening panel in which keys are spent on chests holding random coin prizes.
 * onEnable sets the keys, draws the prizes and starts the idle bounce; ChestClick spends a key,
 * adds the prize to TotalCash and pays the sum out with the last key. ShowBtn then offers either
 * the close button or a further round through Claim_RewardSuccess. The bounce and the clicks share
 * BoxesAnim and bouncePosition_, so a change to one must keep the other in step.
 */
#include "game/meta/ChestBoxController.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/core/World.h"
#include "game/data/StoreKeys.h"
#include "game/ending/CoinsGenerator.h"
#include "game/data/GameData.h"
#include "game/ending/EndingHub.h"
#include "game/meta/GifSound.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {
void show(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
constexpr float kBounceSeconds = 0.4f;
}  // namespace

// The count lives in the store rather than in a field, so it carries over from one showing of the
// panel to the next.
int ChestBoxController::openedChest() { return GameData::Store().getInt(kOpenedKey, 0); }

void ChestBoxController::setOpenedChest(int value) { GameData::Store().setInt(kOpenedKey, value); }

// keys and setKeys choose their source in the same way, the hub if there is one and the store
// otherwise, so a value written by one is read back by the other.
int ChestBoxController::keys() const {
    if (EndingHub* gm = EndingHub::Instance()) return gm->Keys();
    return GameData::Store().getInt(keys::Keys, 0);
}

void ChestBoxController::setKeys(int value) {
    if (EndingHub* gm = EndingHub::Instance()) gm->SetKeys(value);
    else GameData::Store().setInt(keys::Keys, value);
}

// --- Entering and leaving ---

void ChestBoxController::onEnable() {
    if (openedChest() > kChestCount - 1) ResetBoxes();
    // Replaces whatever count was there: each showing begins with a full round of keys.
    setKeys(kKeysPerRound);
    BoxesAnim.clear();
    for (const Chests& chest : m_Chests) BoxesAnim.push_back(chest.close);
    CashPrice.clear();
    for (int i = 0; i < kChestCount; ++i) CashPrice.push_back(world().random().range(minAmount, maxAmount));
    // Stops at the shorter list, so a scene with more or fewer than kChestCount chests stays in
    // range.
    for (std::size_t i = 0; i < m_Chests.size() && i < CashPrice.size(); ++i)
        if (eng::Text* text = m_Chests[i].amountText.get()) text->text = "+" + std::to_string(CashPrice[i]);
    // CloseClick leaves the panel at 0.95, so a reopened panel grows back to full size here.
    eng::tween::scale(transform(), 1, 0.2f);
    bouncePosition_ = 0;
    boxAnim = startRoutine(Boxes_Anim());
}

void ChestBoxController::onDisable() {
    // With keys left, or with no hub, the count is kept for the next showing.
    if (EndingHub::Instance() && keys() == 0) setOpenedChest(0);
}

void ChestBoxController::ResetBoxes() {
    for (const eng::Ref<eng::GameObject>& key : AllKeys) show(key, false);
    ResetChests();
}

void ChestBoxController::ResetChests() {
    for (const Chests& chest : m_Chests) {
        show(chest.open, false);
        show(chest.close, true);
        // ChestClick takes a button that is not interactable as an opened chest, so this is what
        // lets the chest be opened again.
        if (eng::Button* b = chest.button.get()) b->interactable = true;
    }
}

void ChestBoxController::ResetCash() {
    // ChestClick has already credited the old sum when the keys ran out; left here, it would be
    // paid again with the next round.
    TotalCash = 0;
    if (eng::Text* text = TotalCashtext.get()) text->gameObject().setActive(false);
}

// --- The idle bounce ---

eng::Routine ChestBoxController::Boxes_Anim() {
    for (;;) {
        co_await eng::seconds(1);
        // Re-read on every step: an opened chest leaves the list while the bounce runs.
        for (; bouncePosition_ < BoxesAnim.size(); ++bouncePosition_) {
            if (eng::GameObject* chest = BoxesAnim[bouncePosition_].get()) {
                eng::tween::scale(chest->transform(), 0.9f, kBounceSeconds).setEase(eng::Ease::InBounce).setLoops(2);
                co_await eng::seconds(kBounceSeconds);
                // ChestClick may have shortened the list during the wait, so the index is checked
                // again before it is used.
                if (eng::GameObject* still = BoxesAnim.size() > bouncePosition_ ? BoxesAnim[bouncePosition_].get()
                                                                                 : nullptr)
                    eng::tween::scale(still->transform(), 1, kBounceSeconds).setEase(eng::Ease::InBounce).setLoops(2);
            }
        }
        bouncePosition_ = 0;
        co_await eng::nextFrame();
    }
}

void ChestBoxController::ResetBoxAnimation() {
    // Stop the old loop first: two loops would both advance bouncePosition_.
    stopRoutine(boxAnim);
    BoxesAnim.clear();
    for (const Chests& chest : m_Chests) BoxesAnim.push_back(chest.close);
    // Keeps the place reached. A position equal to the size is valid and simply ends the current
    // pass.
    bouncePosition_ = std::min(bouncePosition_, BoxesAnim.size());
    boxAnim = startRoutine(Boxes_Anim());
}

// --- Opening chests ---

void ChestBoxController::ChestClick(int i) {
    if (keys() <= 0) return;
    // Both lists are indexed by i below, so it must lie within each of them.
    if (i < 0 || i >= static_cast<int>(m_Chests.size()) || i >= static_cast<int>(CashPrice.size())) return;
    Chests& chest = m_Chests[static_cast<std::size_t>(i)];
    if (eng::Button* b = chest.button.get()) {
        if (!b->interactable) return;  // already opened: it pays once
        b->interactable = false;
    }
    // Spent only after the checks above, so a bad index or an already opened chest costs no key.
    setKeys(keys() - 1);
    const auto bouncing = std::find(BoxesAnim.begin(), BoxesAnim.end(), chest.close);
    if (bouncing != BoxesAnim.end()) {
        // Erasing an earlier entry moves the later ones down by one. With the bounce at 3 and
        // entry 1 erased, the chest at 3 is now at 2, and the position follows it; without this
        // the bounce would skip a chest.
        if (static_cast<std::size_t>(bouncing - BoxesAnim.begin()) < bouncePosition_) --bouncePosition_;
        BoxesAnim.erase(bouncing);
    }
    startRoutine(OpenChest(i));
    setOpenedChest(openedChest() + 1);
    TotalCash += CashPrice[static_cast<std::size_t>(i)];
    // Puts out the first key icon still showing, one for each chest opened.
    for (const eng::Ref<eng::GameObject>& key : AllKeys)
        if (key && key->activeSelf()) {
            key->setActive(false);
            break;
        }
    if (GifSound* sound = _GifSound.get())
        if (sound->gameObject().activeInHierarchy()) sound->startRoutine(sound->GifSoundPlay());
    // Coins are credited in one sum when the last key is spent. With three keys and prizes of 50,
    // 70 and 30, the first two clicks only raise TotalCash to 120, and the third adds 150 coins.
    if (keys() == 0) {
        GameData::AddCoins(TotalCash);
        if (eng::Text* text = TotalCashtext.get()) {
            text->gameObject().setActive(true);
            text->text = std::to_string(TotalCash);
        }
        if (CoinsGenerator* fountain = coinGen.get()) fountain->Generate(nullptr, 0);
        startRoutine(ShowBtn());
    }
}

eng::Routine ChestBoxController::OpenChest(int i) {
    // Copied, so that the wait below holds no reference into m_Chests. The open chest appears
    // before the closed one goes, which leaves no gap between them.
    const Chests chest = m_Chests[static_cast<std::size_t>(i)];
    show(chest.open, true);
    co_await eng::seconds(0.2);
    show(chest.close, false);
}

eng::Routine ChestBoxController::ShowBtn() {
    // ChestClick counts the chest before it starts this routine, so the last one is included. With
    // all of them open no further round is offered; otherwise the claim button comes after 1.5 s
    // and the refusal 3 s later, 4.5 s after the last key.
    if (openedChest() >= kChestCount) {
        show(closeBtn, true);
        setOpenedChest(0);
        co_return;
    }
    co_await eng::seconds(1.5);
    if (eng::Transform* claim = ClaimBtn.get()) claim->gameObject().setActive(true);
    co_await eng::seconds(3);
    show(NoThanksBtn, true);
}

// Starts another round on the same panel: opened chests stay open and the prizes already drawn
// stay in place, while the keys are refilled and the total starts from zero.
void ChestBoxController::Claim_RewardSuccess() {
    setKeys(kKeysPerRound);
    ResetKeys();
    ResetCash();
    if (eng::Transform* claim = ClaimBtn.get()) claim->gameObject().setActive(false);
    show(NoThanksBtn, false);
}

void ChestBoxController::CloseClick() {
    transform().setLocalScale(eng::Vec3(0.95f));
    show(NoThanksBtn, false);
    gameObject().setActive(false);
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"MenuChestBox", "Close_Btn"});
}

void ChestBoxController::GiveKeys(int count) {
    // Sets the count rather than adding to it.
    setKeys(count);
    ResetKeys();
}

void ChestBoxController::ResetKeys() {
    for (const eng::Ref<eng::GameObject>& key : AllKeys) show(key, true);
}

void ChestBoxController::reflect(eng::Reflector& r) {
    r.field("m_Chests", m_Chests);
    r.field("AllKeys", AllKeys);
    r.field("minAmount", minAmount);
    r.field("maxAmount", maxAmount);
    r.field("TotalCashtext", TotalCashtext);
    r.field("ClaimBtn", ClaimBtn);
    r.field("NoThanksBtn", NoThanksBtn);
    r.field("closeBtn", closeBtn);
    r.field("coinGen", coinGen);
    r.field("_GifSound", _GifSound);
}

}  // namespace game
