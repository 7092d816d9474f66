/*
 * Runs one attempt at a level and answers other components' questions about it. awake picks the
 * level index, hands out difficulties and calls _Reset, which prepares the level, the ending and
 * the screens; update then turns the first press into startGame. The attempt ends in LvlComplete,
 * LvlFail or LvlFailOnEnd, and the restart methods reload the scene. Two stored counts steer all
 * this: LevelNo is an index into Levels, while VisibleLevelId counts completed levels and feeds
 * the labels in reports, so the two can drift apart once levels are drawn at random.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/data/StoreKeys.h"
#include "game/ending/CashAnim.h"
#include "game/ending/CashScreenPoint.h"
#include "game/ending/CoinsGenerator.h"
#include "game/ending/KeyBar.h"
#include "game/flow/FailScreen.h"
#include "game/flow/FinishLine.h"
#include "game/data/GameData.h"
#include "game/flow/LevelProperties.h"
#include "game/services/LocalClock.h"
#include "game/flow/MultiEnv.h"
#include "game/runner/Cues.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/AdLoading.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/services/RemoteConfig.h"

namespace game {

// --- Statics, keys and build switches ---

GameManager* GameManager::Instance() { return dynamic_cast<GameManager*>(RunHub::Instance()); }

void GameManager::ResetStatics() { RunHub::ResetInstance(); }

std::string GameManager::FailCountKey(int levelIndex) { return keys::FailCount(levelIndex); }

// The key is built from the object's name, so renaming a level object leaves its stored override
// behind, and two levels of the same name share one. The spelling of the suffix is part of the key
// as well.
std::string GameManager::DifficultyOverrideKey(const LevelProperties& level) {
    // The level object as the engine writes it as text: its name and its type.
    return level.gameObject().name + " (LevelProperties)" + " Level Defficulty";
}

// Decided when the program is compiled, so in other builds the test-mode branches of awake and
// update stay off whatever CanTest says.
bool GameManager::DevelopmentBuild() {
#ifdef SUGARLINE_DEV_BUILD
    return true;
#else
    return false;
#endif
}

// --- Properties ---

LevelProperties* GameManager::CurrentLevel() {
    if (Levels.empty()) {
        // Many methods come through here during one attempt; the flag keeps an empty list from
        // filling the log.
        if (!reportedNoLevels_) {
            reportedNoLevels_ = true;
            eng::log::error("GameManager on '" + gameObject().name + "' in scene '" + world().sceneName() +
                            "': the Levels list is empty, so no level can be prepared; the scene needs at least one");
        }
        return nullptr;
    }
    const int last = static_cast<int>(Levels.size()) - 1;
    // With 10 levels a stored 12 becomes 9 and a stored -1 becomes 0. The result is written back
    // so that later readers of LevelNo, such as countFailure and PreviousLevel, work from the same
    // index.
    const int index = std::clamp(GameData::LevelNo(), 0, last);
    GameData::SetLevelNo(index);
    return Levels[static_cast<std::size_t>(index)].get();
}

// Leaves the stored index alone, unlike CurrentLevel. After LvlComplete has advanced LevelNo this
// is the level just completed; at index 0 the clamp gives the first level itself.
LevelProperties* GameManager::PreviousLevel() const {
    if (Levels.empty()) return nullptr;
    const int index = std::clamp(GameData::LevelNo() - 1, 0, static_cast<int>(Levels.size()) - 1);
    return Levels[static_cast<std::size_t>(index)].get();
}

// On the last level the clamp returns that same level, so null does not mark the end of the list.
LevelProperties* GameManager::NextLevel() const {
    if (Levels.empty()) return nullptr;
    const int index = std::clamp(GameData::LevelNo() + 1, 0, static_cast<int>(Levels.size()) - 1);
    return Levels[static_cast<std::size_t>(index)].get();
}

bool GameManager::OneLevelPlayed() { return GameData::Store().getInt(keys::OneLevelPlayed, 0) == 1; }

void GameManager::SetOneLevelPlayed(bool value) { GameData::Store().setInt(keys::OneLevelPlayed, value ? 1 : 0); }

int GameManager::Keys() const { return GameData::Store().getInt(keys::Keys, 0); }

// The value is stored first because UpdateKeys reads the count back from the store.
void GameManager::SetKeys(int value) {
    GameData::Store().setInt(keys::Keys, value);
    UpdateKeys();
}

// --- Creation ---

void GameManager::awake() {
    // A second manager neither replaces the first nor removes itself.
    if (!instance) instance = this;
    // LevelID counts from 1 and the stored values from 0: LevelID 3 stores 2 in both, and reports
    // then say LVL_3. This has to come before the random draw and _Reset, which both read these
    // values.
    if (DevelopmentBuild() && CanTest) {
        GameData::SetLevelNo(LevelID - 1);
        GameData::SetVisibleLevelId(LevelID - 1);
    }
    // The display's refresh rate; a world without a device layer gets its default.
    const eng::Device* device = world().system<eng::Device>();
    world().time().targetFrameRate = device ? device->facts().refreshRate : eng::DeviceFacts{}.refreshRate;
    // Once every level of the list has been completed, each attempt (a retry too)
    // draws its level anew.
    if (!Levels.empty() && GameData::VisibleLevelId() >= static_cast<int>(Levels.size()))
        GameData::SetLevelNo(world().random().range(0, static_cast<int>(Levels.size())));
    RemoteConfig::CheckRemoteValues();
    // Runs before _Reset, which may replace the current level's difficulty with a stored override;
    // the other way round the override would be lost.
    ParseandSet(GameData::LevelDificulty());
    reportABValue();
    _Reset();
}

void GameManager::start() {
    Cues::current().startMusic(SoundType::BG, 0.25f);
}

// Character i of the string sets the difficulty of level i: "3x1" gives level 0 a 3, level 1 a
// random value and level 2 a 1. Levels past the end of the string keep the difficulty they have.
void GameManager::ParseandSet(const std::string& levelDificulty) {
    for (std::size_t i = 0; i < levelDificulty.size(); ++i) {
        // isdigit is undefined for negative values other than EOF, which a plain char can hold for
        // bytes above 127.
        const unsigned char c = static_cast<unsigned char>(levelDificulty[i]);
        // A character that is not a digit gets a fresh random difficulty at every scene creation.
        const int value = std::isdigit(c) ? c - '0' : world().random().range(0, 5);
        // Surplus characters are ignored when the string is longer than the level list.
        if (i < Levels.size())
            if (LevelProperties* level = Levels[i].get()) level->difficulty = value;
    }
}

// An empty difficulty string is reported as LocalDefault, so the report tells it apart from a set
// value.
void GameManager::reportABValue() {
    const std::string value = GameData::LevelDificulty();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"ABTest", value.empty() ? "LocalDefault" : value});
}

// Puts level, player, screens and flags into their state before the run. Every level is switched
// off before the current one spawns, so a level left active in the scene does not stand beside it.
// With an empty list the level steps are skipped and the menu still appears.
void GameManager::_Reset() {
    for (const eng::Ref<LevelProperties>& level : Levels)
        if (level) level->gameObject().setActive(false);
    world().setTimeScale(1);
    if (PlayerMovement* player = Player.get()) player->Reset();
    ShowShop();
    LevelProperties* level = CurrentLevel();
    if (level) level->Spawn();
    // The flag is static and outlives this manager. Left true from the last attempt, it would keep
    // update from ever calling startGame.
    FixedTouchField::Flag = false;

    isLevelfinished = false;
    setActive(MainMenuScreen, true);
    setActive(GamePlayScreen, false);
    setActive(LevelCompleteScreen, false);
    if (FailScreen* screen = LevelFailScreen.get()) screen->gameObject().setActive(false);
    if (FailScreen* screen = FailOnEnd.get()) screen->gameObject().setActive(false);
    // Also static: LvlComplete sets it, and without this the next attempt would begin as already
    // completed.
    GameData::IsLvlComplete = false;

    if (level) {
        if (CustomerEndingRef* ending = customerEnding.get()) {
            // One ending serves every level: it stands at this level's finish line.
            if (eng::Transform* end = level->EndingPosition.get())
                ending->transform().setPositionAndRotation(end->position(), end->rotation());
            // The ending object is shared by all levels, so it is switched off for a level with
            // another ending style.
            ending->gameObject().setActive(level->Ending == endingStyle::CustomerEnding);
        }

        const std::string overrideKey = DifficultyOverrideKey(*level);
        // A stored value wins over the one ParseandSet assigned; with no such key the level keeps
        // the assigned one.
        if (GameData::Store().hasKey(overrideKey))
            level->difficulty = GameData::Store().getInt(overrideKey, level->difficulty / 2);

        applyRoadLook(*level);
    }

    // The first level keeps the upgrade panel and the gift button as the scene has them.
    if (GameData::VisibleLevelId() > 0) {
        setActive(Upgrading, true);
        if (eng::RectTransform* gift = RandomgiftButton.get()) gift->gameObject().setActive(true);
    }
    if (level)
        if (MultiEnv* env = multiEnv.get()) env->Set(level->skyNumber);
}

// Changes materials held by the world's library, not copies owned by the level. They keep their
// last look, so each level has to set its own texture and border colour. An empty material name
// skips that part.
void GameManager::applyRoadLook(const LevelProperties& level) {
    eng::MaterialLibrary& library = eng::materialLibrary(world());
    const std::string where = "GameManager on '" + gameObject().name + "': ";
    if (!roadTexture.empty()) {
        // A texture that is not found is still passed on as null, so the road does not keep an
        // earlier level's picture. The null check comes before the move, which empties this
        // pointer.
        eng::TexturePtr texture = library.texture(level.RoadTexture);
        if (!texture && !level.RoadTexture.empty())
            eng::log::warning(where + "level '" + level.gameObject().name + "' names no texture '" +
                              level.RoadTexture + "'");
        if (eng::MaterialPtr road = library.material(roadTexture)) road->setMainTexture(std::move(texture));
        else eng::log::warning(where + "no road material named '" + roadTexture + "'");
    }
    if (!roadBoundMat.empty()) {
        if (eng::MaterialPtr border = library.material(roadBoundMat)) border->setColor(level.RoadParaColor);
        else eng::log::warning(where + "no road border material named '" + roadBoundMat + "'");
    }
}

// --- Every frame ---

void GameManager::update() {
    // Flag makes the start happen once: it is set right after startGame and stays set until _Reset
    // clears it, so holding or repeating the touch does not start the run again.
    if (!FixedTouchField::Flag && FixedTouchField::Pressed) {
        startGame();
        FixedTouchField::Flag = true;
    }
    // Worked out after startGame, so in the frame that swaps the menu for the run screen the touch
    // area stays on. Once both are hidden, as on the result screens, it goes off.
    const bool screenWantsTouch = (GamePlayScreen && GamePlayScreen->activeInHierarchy()) ||
                                  (MainMenuScreen && MainMenuScreen->activeInHierarchy());
    if (eng::GameObject* touch = TouchFeild.get())
        if (touch->activeSelf() != screenWantsTouch) touch->setActive(screenWantsTouch);
    // Overwrites any time scale set elsewhere. The quit below comes later in the frame, so its 0
    // holds until the next update.
    if (DevelopmentBuild() && CanTest) {
        world().setTimeScale(Speed);
        world().time().targetFrameRate = Fps;
    }
    if (const eng::Input* input = world().system<eng::Input>())
        if (input->keyDown(eng::Key::Escape)) quitFromBackKey();
}

// Time is stopped first, so the game stands still while the quit request is pending.
void GameManager::quitFromBackKey() {
    world().setTimeScale(0);
    setActive(MainMenuScreen, false);
    if (eng::RectTransform* gift = RandomgiftButton.get()) gift->gameObject().setActive(false);
    world().requestQuit();
}

// --- The run ---

std::string GameManager::levelLabel() const { return "LVL_" + std::to_string(GameData::VisibleLevelId() + 1); }

// The label comes from the count before it advances: VisibleLevelId 0 reports LVL_1. LvlComplete
// reports the same number, so a start and its completion can be matched.
void GameManager::startGame() {
    if (PlayerMovement* player = Player.get()) player->OnStartMove();
    setActive(MainMenuScreen, false);
    hideRandomGiftButton();
    setActive(GamePlayScreen, true);
    // (Memory is freed as it goes here; there is no collector to run before the run.)
    const std::string label = levelLabel();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {label, "Start"});
    AnalyticsManager::ReportProgressionEvent(ProgressionStatus::Start, label);
    AdsManager::Instance().ShowBanner();
}

void GameManager::LvlComplete() {
    // Fetched before LevelNo advances, or the reward would be that of the following level.
    LevelProperties* level = CurrentLevel();
    TempTotalCash = level ? level->RewardedCash : 0;
    setActive(GamePlayScreen, false);
    setActive(LevelCompleteScreen, true);
    // Both counts move together here: playing index 4 leaves 5 in LevelNo. CurrentLevel now means
    // the next level and PreviousLevel the completed one.
    GameData::SetLevelNo(GameData::LevelNo() + 1);
    GameData::SetVisibleLevelId(GameData::VisibleLevelId() + 1);
    GameData::IsLvlComplete = true;
    // The advanced count is the number of the level just completed.
    const std::string label = "LVL_" + std::to_string(GameData::VisibleLevelId());
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {label, "Complete"});
    AnalyticsManager::ReportProgressionEvent(ProgressionStatus::Complete, label);
    Cues::play(SoundType::levelComplete, 0.7f);
}

// A missing key counts as 1, so the first failure stores 2 and the second 3: the value is the
// number of failures plus one. The key uses LevelNo, so the count belongs to a place in the list,
// not to the number shown to the player.
void GameManager::countFailure() {
    const std::string key = FailCountKey(GameData::LevelNo());
    GameData::Store().setInt(key, GameData::Store().getInt(key, 1) + 1);
}

// Shared end of both failure paths. Switching off the main cake's collider keeps it from touching
// anything more once the run has failed. Each link from player to collider may be unset, and the
// reports and the sound still go out.
void GameManager::stopAfterFailure(const std::string& reason) {
    if (PlayerMovement* player = Player.get()) {
        player->TempStop = true;
        if (CupReference* stack = player->CakeRef.get())
            if (CupProperties* mainCake = stack->mainCakeProperty.get())
                if (eng::Collider* collider = mainCake->colider.get()) collider->setEnabled(false);
    }
    const std::string label = levelLabel();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {label, "Fail", reason});
    AnalyticsManager::ReportProgressionEvent(ProgressionStatus::Fail, label);
    Cues::play(SoundType::Fail, 1.0f);
}

// Schedules no restart, unlike LvlFailOnEnd: the fail screen stays up until something calls Revive
// or a restart.
void GameManager::LvlFail(const std::string& reason) {
    countFailure();
    setActive(GamePlayScreen, false);
    if (FailScreen* screen = LevelFailScreen.get()) screen->gameObject().setActive(true);
    stopAfterFailure(reason);
}

// The reason is matched by its exact text, so only "FinishAnim" leads to an interstitial; a caller
// that changes the wording loses it without any error.
void GameManager::LvlFailOnEnd(const std::string& reason) {
    countFailure();
    // The scene restarts when the delay ends, after an interstitial when the
    // failure came at the end of the reaction.
    const bool ads = reason == "FinishAnim";
    // The reason is reduced to a bool captured by value, because the string reference may be gone
    // when the delay ends two seconds later.
    startRoutine(Delay([this, ads] { RestartGameOnEnd(ads); }, 2.0f));
    // Its card tells the player why the customers turned the cakes down until the reload.
    setActive(GamePlayScreen, false);
    if (FailScreen* screen = FailOnEnd.get()) screen->gameObject().setActive(true);
    stopAfterFailure(reason);
}

// Puts the screens back as they were before LvlFail and hands the runner to ResetAgain. The
// failure already counted and reported stays, so a revived attempt still counts as a failed one.
void GameManager::Revive() {
    setActive(GamePlayScreen, true);
    setActive(LevelCompleteScreen, false);
    if (FailScreen* screen = LevelFailScreen.get()) screen->gameObject().setActive(false);
    if (PlayerMovement* player = Player.get()) player->ResetAgain();
}

void GameManager::reloadGameScene() { world().reloadScene(); }

void GameManager::RestartGame() {
    AdLoading* panel = AdLoading::Instance.get();
    if (AdsManager::Instance().HasInterstitial() && panel) {
        // The callback captures the world rather than this manager, so it does not need the
        // manager to be alive when it runs.
        eng::World* w = &world();
        panel->ShowInterstitial("InGame_Restart", [w] { w->reloadScene(); });
    } else {
        // Without the loading overlay the interstitial cannot be shown; restart at once.
        reloadGameScene();
    }
    // The reload waits for the end of the frame, so this report still goes out.
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {levelLabel(), "InGame_Restart"});
}

// Hands the advert no callback, unlike RestartGame: the reload is requested in this same call,
// whether or not an interstitial was asked for.
void GameManager::RestartGameOnEnd(bool Ads) {
    if (Ads) AdsManager::Instance().ShowInterstitial("OnFail_Anim");
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {levelLabel(), "Restart"});
    reloadGameScene();
}

// --- Coins, keys, difficulty ---

void GameManager::AddCash(int CashAmount) { GameData::AddCoins(CashAmount); }

void GameManager::UpdateKeys() {
    // Only three slots: more keys keep the third lit. The bar lights at most its
    // slots, so a count near the int limit costs no more than three.
    if (KeyBar* bar = m_Keybar.get()) bar->ShowKeys(Keys());
}

// A larger prob passes more often: 3 passes on the draws 0, 1 and 2. With 0 it never passes, as no
// draw is below 0.
bool GameManager::CheckDifficulty(int prob) { return world().random().range(0, 10) < prob; }

// --- Screens and buttons ---

void GameManager::ShowShop() {
    const int level = GameData::LevelNo();
    // These are indices from 0, so the panel opens on the third, fifth, eighth and tenth levels of
    // the list. On other levels it is left as the scene has it, not closed.
    if (level == 2 || level == 4 || level == 7 || level == 9) setActive(ShopPanel, true);
}

// Moves the button sideways and leaves it active. The resting x is 0, so it goes to local x 100;
// the target is absolute, so calling this twice does not push it further.
void GameManager::hideRandomGiftButton() {
    if (eng::RectTransform* gift = RandomgiftButton.get()) {
        const eng::Vec3 p = gift->transform().localPosition();
        gift->transform().setLocalPosition({rangiftboxInitPos + 100, p.y, p.z});
    }
}

void GameManager::ShowRandomGiftButton() {
    if (eng::RectTransform* gift = RandomgiftButton.get()) {
        const eng::Vec3 p = gift->transform().localPosition();
        gift->transform().setLocalPosition({rangiftboxInitPos, p.y, p.z});
    }
}

// Clones the ending as it stands, including the place _Reset gave it, and only for a level that
// uses this style.
void GameManager::SpawnEnding() {
    LevelProperties* level = CurrentLevel();
    CustomerEndingRef* ending = customerEnding.get();
    if (level && ending && level->Ending == endingStyle::CustomerEnding) world().instantiate(ending->gameObject());
}

// Counts particle system components in the world, not single particles.
void GameManager::GetParticleNumber(eng::Text& txt) const {
    txt.text = std::to_string(world().findObjectsOfType<eng::ParticleSystem>().size());
}

// --- Time away ---

bool GameManager::AwayTime(int minuts) const {
    const LocalDateTime now = LocalClock::now();
    // Another day means away long enough; the year is not compared.
    if (exitDate.month() != now.month || exitDate.day() != now.day) return true;
    // Left at 10:50 and back at 11:05 gives 60 + 5 - 50 = 15 minutes, enough for a limit of 15 but
    // not 16. Seconds are not stored, so the result can be off by almost a minute.
    const int hour = exitTime.hour();
    const int minute = exitTime.minute();
    if (hour < now.hour) return (now.hour - hour) * 60 + now.minute - minute >= minuts;
    // On the same date an exit hour later than now means the clock went back or a different year;
    // neither counts as time away.
    if (hour > now.hour) return false;
    return now.minute - minute >= minuts;
}

// All four parts come from one clock reading, so they cannot fall on two sides of midnight. The
// year is not kept.
void GameManager::SetExitTime() {
    const LocalDateTime now = LocalClock::now();
    exitDate.setMonth(now.month);
    exitDate.setDay(now.day);
    exitTime.setHour(now.hour);
    exitTime.setMinute(now.minute);
}

// Being disabled is what counts as leaving; each time overwrites the moment stored before.
void GameManager::onDisable() { SetExitTime(); }

// --- Timed sequences ---

// --- RunHub and EndingHub ---

int GameManager::levelDifficulty() {
    // An empty list gives difficulty 0, with which CheckDifficulty never passes.
    LevelProperties* level = CurrentLevel();
    return level ? level->difficulty : 0;
}

// Null both for an empty list and for a level without a starting position, so callers must check
// it.
eng::Transform* GameManager::levelStart() {
    LevelProperties* level = CurrentLevel();
    return level ? level->StartingPosition.get() : nullptr;
}

void GameManager::cashLabel(eng::Transform& at, int amount, int type) {
    if (CashAnim* cash = CashAnim::Instance()) cash->Generate(&at, amount, type);
}

void GameManager::coinsToCounter(int coins) {
    if (CoinsGenerator* counter = CashOnCanvas.get()) counter->Generate(nullptr, coins);
}

void GameManager::coinsToCounterFrom(const eng::Vec3& worldPoint, int coins) {
    CoinsGenerator* fountain = CashOnCanvas.get();
    if (!fountain) return;
    eng::Transform& place = fountain->transform();
    // Moves the fountain itself to the matching screen point, using its own z as the depth. When
    // there is no such point it stays where it is and the coins are still generated.
    if (auto screen = screenPointOf(world(), worldPoint, place.position().z)) place.setPosition(*screen);
    fountain->Generate(nullptr, coins);
}

// Correct only once LvlComplete has advanced LevelNo; before that, PreviousLevel is the level
// ahead of the one being played.
bool GameManager::completedLevelHasCustomerEnding() const {
    const LevelProperties* completed = PreviousLevel();
    return completed && completed->Ending == endingStyle::CustomerEnding;
}

// Only writes the title; LvlFailOnEnd is what brings the card up, so this should come first.
void GameManager::showBurntCakesTitle() {
    if (FailScreen* screen = FailOnEnd.get())
        if (eng::Text* title = screen->titleText.get()) title->text = FinishLine::kBurntCakesTitle;
}

// --- Helpers ---

void GameManager::setActive(const eng::Ref<eng::GameObject>& object, bool active) const {
    // An unset reference is skipped, so a scene may leave out a screen or panel.
    if (eng::GameObject* o = object.get()) o->setActive(active);
}

// The strings are the names under which the reflector knows the fields and have to be kept in step
// with stored content, odd spellings included. exitTime and exitDate are not listed, so they are
// not exposed here.
void GameManager::reflect(eng::Reflector& r) {
    r.field("CanTest", CanTest);
    r.field("LevelID", LevelID, {1, 10});
    r.field("Speed", Speed, {0, 100});
    r.field("Fps", Fps, {0, 100});
    r.field("Player", Player);
    r.field("DailyRewardAwayTime", DailyRewardAwayTime);
    r.field("isLevelfinished", isLevelfinished);
    r.field("canLvlFailed", canLvlFailed);
    r.field("randomRewardAmount", randomRewardAmount);
    r.field("isRandomRewardAvailable", isRandomRewardAvailable);
    r.field("Levels", Levels);
    r.field("CashOnCanvas", CashOnCanvas);
    r.field("MainMenuScreen", MainMenuScreen);
    r.field("GamePlayScreen", GamePlayScreen);
    r.field("LevelCompleteScreen", LevelCompleteScreen);
    r.field("RestartButton", RestartButton);
    r.field("RatePanel", RatePanel);
    r.field("TouchFeild", TouchFeild);
    r.field("Key", Key);
    r.field("Upgrading", Upgrading);
    r.field("ShopeButton", ShopeButton);
    r.field("cakeUpgradeScreen", cakeUpgradeScreen);
    r.field("RandomgiftButton", RandomgiftButton);
    r.field("WonText", WonText);
    r.field("Splat", Splat);
    r.field("LevelFailScreen", LevelFailScreen);
    r.field("FailOnEnd", FailOnEnd);
    r.field("UiStatements", UiStatements);
    r.field("ShopPanel", ShopPanel);
    r.field("m_Keybar", m_Keybar);
    r.field("roadTexture", roadTexture);
    r.field("roadBoundMat", roadBoundMat);
    r.field("ExitGate", ExitGate);
    r.field("coinbar", coinbar);
    r.field("multiEnv", multiEnv);
    r.field("endingAnimation", endingAnimation);
    r.field("MainCamera", MainCamera);
    r.field("customerEnding", customerEnding);
}

}  // namespace game
