/*
 * Sums up the live game as a state word and a JSON report, and writes that report to a file.
 * buildReport takes the word from runState and one object per cake from describeCake, reading the
 * GameData statics, the GameManager instance and the world. The state hash and the terminal
 * display also use runState, so a changed word or a changed order of its tests reaches them too.
 */
#include "app/RunReport.h"

#include <cstdio>
#include <fstream>

#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/flow/FailScreen.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/AnalyticsLog.h"

namespace app {

namespace {

// Null counts as not shown, so a screen that is not set needs no test of its own.
bool shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

nlohmann::json describeCake(game::CupProperties& cake) {
    nlohmann::json c;
    c["name"] = cake.gameObject().name;
    c["filled"] = cake.isFilled;
    c["baked"] = cake.IsBaked;
    c["creamed"] = cake.isCreamed;
    c["bad"] = cake.IsBadCake();
    c["mould"] = cake.Index;
    // ShownParts is asked for only when Index is a valid place in AllObjs; otherwise "parts" is
    // left out while "mould" still gives the raw index.
    if (cake.Index >= 0 && cake.Index < static_cast<int>(cake.AllObjs.size())) c["parts"] = cake.ShownParts();
    return c;
}

}  // namespace

std::string runState(eng::World& world) {
    game::GameManager* gm = game::GameManager::Instance();
    // A manager that belongs to another world counts as none.
    if (!gm || &gm->world() != &world) return "menu";
    // The order decides when several signs hold at once: complete beats a fail screen, a fail
    // screen beats finished, and finished beats running.
    if (game::GameData::IsLvlComplete) return "complete";
    if (shown(gm->LevelFailScreen ? &gm->LevelFailScreen->gameObject() : nullptr)) return "failed";
    if (shown(gm->FailOnEnd ? &gm->FailOnEnd->gameObject() : nullptr)) return "failed";
    if (gm->isLevelfinished) return "finished";
    if (game::FixedTouchField::Flag) return "running";
    return "menu";
}

nlohmann::json buildReport(eng::World& world, const game::AnalyticsLog& analytics) {
    nlohmann::json report;
    report["level"] = game::GameData::LevelNo();
    report["visibleLevel"] = game::GameData::VisibleLevelId() + 1;
    report["state"] = runState(world);
    report["coins"] = game::GameData::Coins();
    report["keys"] = world.prefs().getInt("KeyVal", 0);
    nlohmann::json stack = nlohmann::json::array();
    if (game::GameManager* gm = game::GameManager::Instance())
        if (gm->Player && gm->Player->CakeRef) {
            game::CupReference& ref = *gm->Player->CakeRef;
            if (ref.mainCakeProperty) {
                nlohmann::json main = describeCake(*ref.mainCakeProperty);
                main["main"] = true;
                stack.push_back(main);
            }
            for (const auto& cake : ref.AllObjsToFollow)
                if (cake) stack.push_back(describeCake(*cake));
            if (gm->Player) report["distance"] = gm->Player->transform().position().z;
        }
    // Without a manager, a player or a CakeRef this is still written, as an empty array, whereas
    // "distance" is then left out.
    report["stack"] = stack;
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : analytics.events()) events.push_back({{"event", e.name}, {"params", e.params}});
    report["analyticsEvents"] = events;
    // A long session lists its latest events; the analytics file holds them all.
    if (analytics.droppedEvents() > 0) report["analyticsEventsDropped"] = analytics.droppedEvents();
    report["frames"] = world.time().frameCount;
    report["seconds"] = world.time().time;
    return report;
}

bool writeReport(const std::string& path, const nlohmann::json& report) {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << report.dump(2) << '\n';
    if (!out) {
        std::fprintf(stderr, "sugarline: cannot write the report to '%s'\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace app
