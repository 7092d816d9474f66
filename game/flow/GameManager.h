#pragma once
// Drives one attempt at a level, from the creation of the game scene until it is
// left: picks the level, applies the remote difficulty, prepares the level and the
// screens, starts the run at the first touch and ends it as completed or failed,
// with the reports that go with each outcome. Every attempt reloads the scene, so a
// fresh GameManager handles it; only the preferences store carries state across.
//
// It is also the hub through which other components reach the runner, the current
// level, the screens, the key bar and the customer ending.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/flow/ExitDate.h"
#include "game/flow/ExitTime.h"

namespace eng {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class PlayerMovement;
class LevelProperties;
class CoinsGenerator;
class FailScreen;
class KeyBar;
class MultiEnv;
class EndingAnimPanel;
class CustomerEndingRef;

class GameManager : public eng::ComponentOf<GameManager> {
public:
    // A parameterless event. Handlers are run-time wiring: a copy starts with none.
    // Invoking calls the handlers present when it began, in the order they were added.
    class OnChange {
    public:
        using Handler = std::function<void()>;
        using Id = int;

        OnChange() = default;
        OnChange(const OnChange&) {}
        OnChange& operator=(const OnChange&) { return *this; }

        Id add(Handler handler);
        bool remove(Id id);  // false when no handler has that id
        void invoke();
        int count() const { return static_cast<int>(handlers_.size()); }

    private:
        std::vector<std::pair<Id, Handler>> handlers_;
        Id nextId_ = 1;
    };

    // --- Designer-set ---
    bool CanTest = false;  // test mode; honoured only in development builds
    int LevelID = 1;       // test mode: 1-based level to force, 1..10
    float Speed = 1;       // = 1, test mode: time scale applied every frame, 0..100
    int Fps = 60;          // = 60, test mode: target frame rate applied every frame, 0..100
    eng::Ref<PlayerMovement> Player;
    int DailyRewardAwayTime = 60;  // = 60 minutes; kept for the scene, nothing reads it
    bool isLevelfinished = false;  // true once the finish line is reached
    bool canLvlFailed = false;     // the ending's verdict: true fails the level
    int randomRewardAmount = 0;    // coins of the random gift
    bool isRandomRewardAvailable = false;
    std::vector<eng::Ref<LevelProperties>> Levels;  // index = level index
    int TempTotalCash = 0;  // (hidden) the completed level's reward, read by the reward screens
    eng::Ref<CoinsGenerator> CashOnCanvas;
    OnChange OnShopUpgrade;  // raised by the shop when an item is selected
    eng::Ref<eng::GameObject> MainMenuScreen;
    eng::Ref<eng::GameObject> GamePlayScreen;
    eng::Ref<eng::GameObject> LevelCompleteScreen;
    eng::Ref<eng::GameObject> RestartButton;
    eng::Ref<eng::GameObject> RatePanel;
    eng::Ref<eng::GameObject> TouchFeild;
    eng::Ref<eng::GameObject> Key;  // template of the flying key
    eng::Ref<eng::GameObject> Upgrading;
    eng::Ref<eng::GameObject> ShopeButton;
    eng::Ref<eng::GameObject> cakeUpgradeScreen;
    eng::Ref<eng::RectTransform> RandomgiftButton;
    eng::Ref<eng::Text> WonText;
    eng::Ref<eng::Image> Splat;
    eng::Ref<FailScreen> LevelFailScreen;
    eng::Ref<FailScreen> FailOnEnd;
    eng::Ref<eng::Transform> UiStatements;
    eng::Ref<eng::GameObject> ShopPanel;
    eng::Ref<KeyBar> m_Keybar;
    std::string roadTexture;   // road material (a material of the world's library)
    std::string roadBoundMat;  // road border material
    eng::Ref<eng::Transform> ExitGate;
    eng::Ref<eng::GameObject> coinbar;
    eng::Ref<MultiEnv> multiEnv;
    eng::Ref<EndingAnimPanel> endingAnimation;
    eng::Ref<eng::Camera> MainCamera;
    eng::Ref<CustomerEndingRef> customerEnding;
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
    static bool OneLevelPlayed();  // "OneLevelPlayed" == 1
    static void SetOneLevelPlayed(bool value);
    int Keys() const;  // "KeyVal", default 0
    void SetKeys(int value);  // stores, then refreshes the key icons

    // --- Operations ---
    void ParseandSet(const std::string& levelDificulty);
    void reportABValue();
    void _Reset();
    void startGame();
    void LvlComplete();
    void LvlFail(const std::string& reason);
    void LvlFailOnEnd(const std::string& reason);
    void Revive();
    void RestartGame();
    void RestartGameOnEnd(bool Ads);
    void AddCash(int CashAmount);
    void UpdateKeys();
    bool CheckDifficulty(int prob);
    void ShowShop();
    void hideRandomGiftButton();
    void ShowRandomGiftButton();
    void SpawnEnding();
    void GetParticleNumber(eng::Text& txt) const;
    bool AwayTime(int minuts) const;
    void SetExitTime();

    // Countdown to maxVal: the slider fills as timer / 5 and the text shows
    // "0.000 sec". Run it on the component that shows it.
    static eng::Routine Timer(float timer, float maxVal, eng::Ref<eng::Image> slider,
                              eng::Ref<eng::Text> timerRemaining, std::function<void()> OnTimerComplete);
    // Waits t seconds of game time, then calls Callback once.
    static eng::Routine Delay(std::function<void()> Callback, float t);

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

    static inline eng::Ref<GameManager> instance;
    float rangiftboxInitPos = 0;  // resting x of the gift button; never assigned
    bool reportedNoLevels_ = false;  // the empty level list is logged once
};

}  // namespace game
