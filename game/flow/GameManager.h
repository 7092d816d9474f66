#pragma once
// Drives one attempt at a level, from the creation of the game scene until it is
// left: picks the level, applies the remote difficulty, prepares the level and the
// screens, starts the run at the first touch and ends it as completed or failed,
// with the reports that go with each outcome. Every attempt reloads the scene, so a
// fresh GameManager handles it; only the preferences store carries state across.
//
// It is also the hub through which other components reach the runner, the current
// level, the screens, the key bar and the customer ending: the run sees it as a
// RunHub, the ending and the menus as an EndingHub.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ending/EndingHub.h"
#include "game/flow/ExitDate.h"
#include "game/flow/ExitTime.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class LevelProperties;
class FailScreen;
class MultiEnv;

class GameManager : public eng::ComponentOf<GameManager, EndingHub> {
public:
    // --- Designer-set (the fields the run and the ending reach are in RunHub and EndingHub) ---
    bool CanTest = false;  // test mode; honoured only in development builds
    int LevelID = 1;       // test mode: 1-based level to force, 1..10
    float Speed = 1;       // = 1, test mode: time scale applied every frame, 0..100
    int Fps = 60;          // = 60, test mode: target frame rate applied every frame, 0..100
    int DailyRewardAwayTime = 60;  // = 60 minutes; kept for the scene, nothing reads it
    bool isLevelfinished = false;  // true once the finish line is reached
    std::vector<eng::Ref<LevelProperties>> Levels;  // index = level index
    eng::Ref<eng::GameObject> MainMenuScreen;
    eng::Ref<eng::GameObject> LevelCompleteScreen;
    eng::Ref<eng::GameObject> RestartButton;
    eng::Ref<eng::GameObject> RatePanel;
    eng::Ref<eng::GameObject> TouchFeild;
    eng::Ref<eng::GameObject> Upgrading;
    eng::Ref<eng::GameObject> ShopeButton;
    eng::Ref<eng::GameObject> cakeUpgradeScreen;
    eng::Ref<eng::RectTransform> RandomgiftButton;
    eng::Ref<eng::Text> WonText;
    eng::Ref<FailScreen> LevelFailScreen;
    eng::Ref<FailScreen> FailOnEnd;
    eng::Ref<eng::Transform> UiStatements;
    eng::Ref<eng::GameObject> ShopPanel;
    std::string roadTexture;   // road material (a material of the world's library)
    std::string roadBoundMat;  // road border material
    eng::Ref<eng::Transform> ExitGate;
    eng::Ref<eng::GameObject> coinbar;
    eng::Ref<MultiEnv> multiEnv;
    ExitTime exitTime;  // (hidden) stored exit hour and minute
    ExitDate exitDate;  // (hidden) stored exit month and day

    // --- Properties ---
    // The scene's GameManager; looked up again when the stored one is gone.
    static GameManager* Instance();
    // The level at LevelNo, clamped into the list (the clamped index is stored).
    // Null, with an error in the log, when the list is empty.
    LevelProperties* CurrentLevel();
    LevelProperties* PreviousLevel() const;
    LevelProperties* NextLevel() const;
    static bool OneLevelPlayed();  // keys::OneLevelPlayed == 1
    static void SetOneLevelPlayed(bool value);
    int Keys() const override;  // keys::Keys ("KeyVal"), default 0
    void SetKeys(int value) override;  // stores, then refreshes the key icons

    // --- Operations ---
    void ParseandSet(const std::string& levelDificulty);
    void reportABValue();
    void _Reset();
    void startGame();
    void LvlComplete() override;
    void LvlFail(const std::string& reason) override;
    void LvlFailOnEnd(const std::string& reason) override;
    void Revive();
    void RestartGame();
    void RestartGameOnEnd(bool Ads);
    void AddCash(int CashAmount);
    void UpdateKeys();
    bool CheckDifficulty(int prob) override;
    void ShowShop();
    void hideRandomGiftButton();
    void ShowRandomGiftButton();
    void SpawnEnding();
    void GetParticleNumber(eng::Text& txt) const;
    bool AwayTime(int minuts) const;
    void SetExitTime();

    // --- RunHub and EndingHub ---
    int levelDifficulty() override;
    eng::Transform* levelStart() override;
    void cashLabel(eng::Transform& at, int amount, int type) override;
    void coinsToCounter(int coins) override;
    void coinsToCounterFrom(const eng::Vec3& worldPoint, int coins) override;
    bool completedLevelHasCustomerEnding() const override;
    void showBurntCakesTitle() override;

    // Timer and Delay come from EndingHub.

    // --- Keys and names ---
    static std::string FailCountKey(int levelIndex);  // "FailCount3"
    // The level object as text ("L4 (LevelProperties)") + " Level Defficulty".
    static std::string DifficultyOverrideKey(const LevelProperties& level);
    // Whether test mode can be switched on in this build.
    static bool DevelopmentBuild();

    // Forgets the stored instance (a fresh process state for tests).
    static void ResetStatics();

    void reflect(eng::Reflector& r) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    std::string levelLabel() const;  // "LVL_" + the number of the level being played
    void countFailure();
    void stopAfterFailure(const std::string& reason);
    void setActive(const eng::Ref<eng::GameObject>& object, bool active) const;
    void quitFromBackKey();
    void reloadGameScene();
    void applyRoadLook(const LevelProperties& level);

    float rangiftboxInitPos = 0;  // resting x of the gift button; never assigned
    bool reportedNoLevels_ = false;  // the empty level list is logged once
};

}  // namespace game
