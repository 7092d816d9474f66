#include "app/LevelLog.h"

#include "app/RunReport.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/SplashScene.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/AnalyticsLog.h"

namespace app {

nlohmann::json LevelOutcome::toJson() const {
    nlohmann::json j{{"level", level},     {"levelIndex", levelIndex},         {"state", state},
                     {"coins", coins},     {"menuCoins", menuCoins}, {"cakesDelivered", cakesDelivered},
                     {"seconds", seconds}, {"cakesSpoiled", cakesSpoiled}};
    if (!reason.empty()) j["reason"] = reason;
    if (runSeconds > 0) j["runSeconds"] = runSeconds;
    if (memory) {
        j["residentKB"] = memory->residentKB;
        j["peakResidentKB"] = memory->peakKB;
        if (memory->heapInUseKB) j["heapInUseKB"] = *memory->heapInUseKB;
    }
    return j;
}

void LevelLog::startAttempt(eng::World& world) {
    current_ = LevelOutcome{};
    current_.level = game::GameData::VisibleLevelId() + 1;
    current_.levelIndex = game::GameData::LevelNo();
    current_.state = "menu";
    coinsAtStart_ = game::GameData::Coins();
    startTime_ = world.time().time;
    finished_ = false;
    runStart_ = -1;
    sceneLoads_ = world.sceneLoads();
    splash_ = world.sceneName() == game::kSplashSceneName;
}

void LevelLog::beginFrame(eng::World& world) {
    if (sceneLoads_ == world.sceneLoads()) return;
    // The scene was loaded again at the end of the last frame: that attempt is over.
    if (sceneLoads_ >= 0 && !splash_) {
        ended_.push_back(current_);
        if (measureMemory_) ended_.back().memory = readProcessMemory();
    }
    startAttempt(world);
}

void LevelLog::readEvents() {
    // Read by sequence number: the log keeps only its latest events in memory, numbered
    // one after another, so the first unread one is found without a walk (this runs every frame).
    const auto& events = analytics_.events();
    if (events.empty()) return;
    const std::uint64_t firstKept = events.front().seq;
    const std::size_t unread = lastSeqRead_ < firstKept ? 0 : static_cast<std::size_t>(lastSeqRead_ + 1 - firstKept);
    for (std::size_t i = unread; i < events.size(); ++i) {
        const game::AnalyticsEvent& e = events[i];
        lastSeqRead_ = e.seq;
        // A failure's reason is the last part of its custom event ("LVL_2:Fail:Hurdle"):
        // the latest one counts, as a run revived after one may fail again.
        const auto parts = e.params.find("parts");
        if (parts != e.params.end() && parts->size() == 3 && (*parts)[1] == "Fail")
            current_.reason = (*parts)[2].get<std::string>();
        if (e.name != "progression") continue;
        const std::string status = e.params.value("status", "");
        if (status == "complete") {
            current_.state = "complete";  // a run continued after a failure may still complete
            current_.reason.clear();
        }
        if (status == "fail") current_.state = "failed";
    }
}

void LevelLog::afterLateUpdate(eng::World& world) {
    if (sceneLoads_ != world.sceneLoads()) startAttempt(world);
    readEvents();
    if (current_.state != "complete" && current_.state != "failed") current_.state = runState(world);
    // What changes hands on the menu (the shop, upgrades) is not the level's doing.
    if (current_.state == "menu") {
        current_.menuCoins += game::GameData::Coins() - coinsAtStart_;
        coinsAtStart_ = game::GameData::Coins();
    }
    if (runStart_ < 0 && game::FixedTouchField::Flag) runStart_ = world.time().time;
    game::GameManager* gm = game::GameManager::Instance();
    // The cakes that reach the customers are the ones carried over the finish line.
    if (gm && gm->isLevelfinished && !finished_) {
        finished_ = true;
        if (runStart_ >= 0) current_.runSeconds = world.time().time - runStart_;
        if (game::PlayerMovement* player = gm->Player.get())
            if (game::CupReference* stack = player->CakeRef.get()) {
                int carried = 0, spoiled = 0;
                auto count = [&](const game::CupProperties& cake) {
                    ++carried;
                    if (cake.IsBadCake()) ++spoiled;
                };
                if (stack->mainCakeProperty) count(*stack->mainCakeProperty);
                for (const auto& cake : stack->AllObjsToFollow)
                    if (cake) count(*cake);
                current_.cakesDelivered = carried;
                current_.cakesSpoiled = spoiled;
            }
    }
    current_.coins = game::GameData::Coins() - coinsAtStart_;
    current_.seconds = world.time().time - startTime_;
}

}  // namespace app
