#include "game/flow/LevelProperties.h"

#include "engine/content/LoadRequest.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "game/flow/ContentProblems.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace game {

std::string LevelProperties::CutAtFirstDot(const std::string& path) { return path.substr(0, path.find('.')); }

void LevelProperties::Spawn() {
    Destroy();
    gameObject().setActive(true);
    // Each failure of this level index makes it easier: halved after one, a third after two...
    const int failCount = GameData::Store().getInt(GameManager::FailCountKey(GameData::LevelNo()), 1);
    difficulty = failCount == 0 ? 0 : difficulty / failCount;
    loading_ = startRoutine(loadResorce());
}

void LevelProperties::Destroy() {
    // A load still under way would clone a second layout when it lands.
    stopRoutine(loading_);
    if (eng::GameObject* layout = obj.get()) {
        // Destruction waits for the end of the frame; switching it off takes the
        // layout out of play now.
        layout->setActive(false);
        world().destroy(*layout);
    }
    obj = nullptr;
}

eng::Routine LevelProperties::loadResorce() {
    // The extension goes; a dot inside a folder name cuts there too.
    Path = CutAtFirstDot(Path);
    std::shared_ptr<eng::LoadRequest> request = eng::Resources::of(world()).loadAsync(Path);
    // The awaiter gets its own statement: g++ 12 destroys temporaries that carry
    // captured state twice when they sit inside a co_await expression.
    auto loaded = eng::until([request] { return request->isDone(); });
    co_await loaded;
    if (eng::GameObject* layoutTemplate = request->result()) {
        obj = &world().instantiate(*layoutTemplate, &transform());
    } else {
        // Without it the level would be an endless empty track: the run cannot go on.
        ContentProblems::report("level '" + gameObject().name + "': its layout cannot be played: " +
                                (request->error() ? request->error()->text() : Path + " gives no layout"));
    }
}

void LevelProperties::reflect(eng::Reflector& r) {
    r.field("Path", Path);
    r.field("difficulty", difficulty, {0, 9});
    r.field("StartingPosition", StartingPosition);
    r.field("EndingPosition", EndingPosition);
    r.field("RoadTexture", RoadTexture);
    r.field("RoadParaColor", RoadParaColor);
    r.field("Ending", Ending);
    r.field("condition", condition);
    r.field("RewardedCash", RewardedCash);
    r.field("skyNumber", skyNumber);
}

}  // namespace game
