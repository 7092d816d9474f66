// The remote difficulty string ("LvlDif") of any bytes, taken the way a scene
// creation takes it: from the remote configuration into the preferences file,
// then onto the shipped level list. The string is stored as it came, and every
// level's difficulty stays within the range its field allows (0 to 9), whatever
// the string holds or how long it is.
#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/runtime/EngineSetup.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameModule.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/services/LocalRemoteConfig.h"
#include "game/services/RemoteConfig.h"
#include "game/services/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = [] {
        fuzz::quietLog();
        eng::registerEngineComponents(eng::ComponentRegistry::instance());
        game::registerGameComponents(eng::ComponentRegistry::instance());
        return true;
    }();
    (void)setUp;

    const std::string value(fuzz::text(data, size));
    eng::WorldConfig config;
    config.prefs = std::make_unique<eng::SqlitePrefs>(fuzz::scratchDir("difficulty") / "prefs.sqlite");
    eng::World world(std::move(config));
    eng::Resources& resources = world.addSystem<eng::Resources>(world, SUGARLINE_CONTENT_DIR);
    eng::ContentResult list = resources.loadTemplate("levels/levels.json");
    if (!list) fuzz::broken("the shipped level list does not load: " + list.error->text());

    // An inactive holder: the manager gets no awake, only the step under test runs.
    eng::GameObject& holder = world.createObject("GameManager");
    holder.setActive(false);
    game::GameManager& manager = holder.addComponent<game::GameManager>();
    for (eng::Transform* child : list.object->transform().children())
        if (auto* level = child->gameObject().getComponent<game::LevelProperties>())
            manager.Levels.emplace_back(level);

    game::LocalRemoteConfig remote({{}, {"LvlDif=" + value}, 0});
    game::ScopedService<game::RemoteConfigService> installed(remote);
    game::RemoteConfig::CheckRemoteValues();
    const std::string stored = game::GameData::LevelDificulty();
    if (stored != value) fuzz::broken("the difficulty string was stored as '" + stored + "'");
    manager.ParseandSet(stored);

    for (const eng::Ref<game::LevelProperties>& level : manager.Levels) {
        const int difficulty = level->difficulty;
        if (difficulty < 0 || difficulty > 9)
            fuzz::broken("level difficulty " + std::to_string(difficulty) + " is outside 0 to 9");
        (void)manager.CheckDifficulty(difficulty);
    }
    game::GameManager::ResetStatics();
    return 0;
}
