#pragma once
// The chest room: nine closed chests, each worth a random coin amount, and three
// keys. Each tap opens one chest for one key; when the keys run out the opened
// chests' coins are paid in one step with a fountain. A video then gives three
// more keys (the next payout counts only the chests opened after it), or the
// player leaves. After the ninth chest only the close button is offered.
//
//   state                 entered by                        left by
//   choosing (keys > 0)   entering; a claimed video         the third key spent
//   paid, offer pending   last key spent, < 9 opened        the video; no thanks
//   finished              last key spent, 9 opened          close
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/data/StoreKeys.h"
#include "game/meta/Chests.h"

namespace game {

class CoinsGenerator;
class GifSound;

class ChestBoxController : public eng::ComponentOf<ChestBoxController> {
public:
    static constexpr int kChestCount = 9;  // amounts drawn per visit
    static constexpr int kKeysPerRound = 3;
    static constexpr const char* kOpenedKey = keys::OpenedChest;

    // --- Designer-set ---
    std::vector<Chests> m_Chests;                   // at most nine
    std::vector<eng::Ref<eng::GameObject>> AllKeys;  // the room's key icons
    int minAmount = 50, maxAmount = 150;            // a chest's coins, maxAmount excluded
    eng::Ref<eng::Text> TotalCashtext;              // the payout
    eng::Ref<eng::Transform> ClaimBtn;              // three more keys for a video
    eng::Ref<eng::GameObject> NoThanksBtn, closeBtn;
    eng::Ref<CoinsGenerator> coinGen;
    eng::Ref<GifSound> _GifSound;

    // --- State ---
    std::vector<int> CashPrice;  // the nine amounts; amount i belongs to chest i
    int TotalCash = 0;           // coins won since the keys were last refilled by a claim
    std::vector<eng::Ref<eng::GameObject>> BoxesAnim;  // closed chests that still bounce
    eng::RoutineHandle boxAnim;

    static int openedChest();  // "openedChest", chests opened in this visit
    static void setOpenedChest(int value);

    void ChestClick(int i);
    void Claim_RewardSuccess();  // the reward of the claim button's video
    void CloseClick();
    void GiveKeys(int keys);
    void ResetKeys();
    void ResetBoxAnimation();

    void onEnable() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;

private:
    void ResetBoxes();
    void ResetChests();
    void ResetCash();
    eng::Routine Boxes_Anim();
    eng::Routine OpenChest(int i);
    eng::Routine ShowBtn();
    int keys() const;
    void setKeys(int value);
    std::size_t bouncePosition_ = 0;  // where the bounce resumes after ResetBoxAnimation
};

}  // namespace game
