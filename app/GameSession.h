#pragma once
// A prepared game: the world with every engine system, the game's components
// registered, the platform services, and the game scene loaded. The app runs
// its frame loop; tests and the replay check build one the same way.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/Options.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "game/services/PlatformServices.h"

namespace game {
class LocalConsentService;
}

namespace app {

class GameSession {
public:
    // `prefs` replaces the store of the data directory (tests pass a memory store).
    GameSession(const Options& options, const std::filesystem::path& content,
                std::unique_ptr<eng::PrefsStore> prefs = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    eng::World& world() { return *world_; }
    game::PlatformServices& platform() { return *platform_; }
    game::LocalConsentService& consent() { return *consent_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The content folder: --content, else next to the program or in the working folder.
    static std::filesystem::path findContent(const Options& options);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<game::PlatformServices> platform_;
    game::LocalConsentService* consent_ = nullptr;  // a system of the world
    std::optional<std::pair<int, int>> savedProgress_;  // LevelNo, VisibleLevelId before --level
};

}  // namespace app
