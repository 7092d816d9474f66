#include "app/GameSession.h"

#include <system_error>
#include <vector>

#include "app/AutoPilot.h"
#include "app/ContentWatcher.h"
#include "app/GuideView.h"
#include "app/LevelLog.h"
#include "app/WriteAcks.h"
#include "engine/core/Registry.h"
#include "engine/device/Device.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/runtime/EngineSetup.h"
#include "game/GameModule.h"
#include "game/data/GameData.h"
#include "game/flow/GameScene.h"
#include "game/flow/SplashScene.h"
#include "game/services/ConsentManager.h"
#include "game/services/LocalConsentService.h"
#include "game/services/DeviceBridge.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Keeps the main camera's picture the size of the screen the input reports, so
// world-to-screen placement matches the canvas.
class ScreenSync : public eng::WorldSystem {
public:
    void afterLateUpdate(eng::World& world) override {
        auto* input = world.system<eng::Input>();
        if (eng::Camera* cam = eng::Camera::main(world); cam && input)
            if (cam->pixelWidth() != input->screenWidth() || cam->pixelHeight() != input->screenHeight())
                cam->setScreenSize(input->screenWidth(), input->screenHeight());
    }
};

}  // namespace

fs::path GameSession::findContent(const Options& o) {
    if (!o.contentDir.empty()) return o.contentDir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> candidates;
    if (!ec) {
        candidates.push_back(exe.parent_path() / "../../content");               // build/app/sugarline
        candidates.push_back(exe.parent_path() / "../share/sugarline/content");  // installed
    }
    candidates.push_back("content");
    for (const fs::path& c : candidates)
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec);
    return {};
}

GameSession::GameSession(const Options& o, const fs::path& content, std::unique_ptr<eng::PrefsStore> prefs) {
    dataDir_ = o.dataDir.empty() ? eng::SqlitePrefs::defaultDataDir() : fs::path(o.dataDir);
    const bool usesGivenStore = prefs != nullptr;
    eng::WorldConfig config;
    config.seed = o.seed;
    config.prefs = prefs ? std::move(prefs) : eng::SqlitePrefs::openPrefs(dataDir_);
    // Watched before the world starts: its first writes happen while it is built.
    if (o.ackWrites)
        if (auto* file = dynamic_cast<eng::SqlitePrefs*>(config.prefs.get())) ackWrites(*file);
    world_ = std::make_unique<eng::World>(std::move(config));
    eng::World& world = *world_;

    eng::ComponentRegistry& registry = eng::ComponentRegistry::instance();
    eng::registerEngineComponents(registry);
    game::registerGameComponents(registry);

    eng::EngineSetup setup;
    setup.contentRoot = content;
    if (!o.device.empty()) setup.device = eng::Device::profile(o.device);
    eng::installStandardSystems(world, setup);
    auto* device = world.system<eng::Device>();
    game::DeviceBridge::setMemorySource([device] { return device->facts().systemMemoryMB; });
    game::DeviceBridge::setLinkOpener([device](const std::string& url) { return device->openUrl(url); });
    world.addSystem<ScreenSync>();

    game::ServicesConfig services;
    // A session with a given store (tests) writes analytics only where it is told to.
    services.dataDir = usesGivenStore ? fs::path(o.dataDir) : dataDir_;
    services.remoteOverrides = o.remote;
    services.ads = game::parseAdAvailability(o.ads).value_or(game::AdAvailability::Always);
    services.seed = o.seed;
    platform_ = std::make_unique<game::PlatformServices>(services);
    platform_->createAdsManager(world);
    game::LocalConsentConfig consent;
    if (o.consent == "undetermined") consent.freshStatus = game::ConsentStatus::Undetermined;
    if (o.consent == "not-required") consent.freshStatus = game::ConsentStatus::NotRequired;
    consent_ = &world.addSystem<game::LocalConsentService>(world, consent);
    game::ConsentManager::SetService(consent_);
    game::ConsentManager::InstallAsGatherer();

    world.system<eng::Input>()->queue(eng::InputEvent::screen(o.windowWidth, o.windowHeight));
    if (o.autoplay) world.addSystem<AutoPilot>(o.seed, o.botSkill);
    world.addSystem<LevelLog>(platform_->analytics(), o.measureMemory);
    if (o.level) {
        // A level asked for on the command line is a visit: the saved progress is
        // put back when the session ends, unless --save says to keep the new place.
        if (!o.saveLevel) savedProgress_ = {game::GameData::LevelNo(), game::GameData::VisibleLevelId()};
        game::GameData::SetLevelNo(*o.level);
        game::GameData::SetVisibleLevelId(*o.level);
    }
    if (o.headless) {
        game::registerGameScene(world);
    } else {
        // In the window a designer's edits to the content reach the next restart.
        auto& watcher = world.addSystem<ContentWatcher>(content);
        world.addSystem<GuideView>(o.guides);
        world.registerScene(game::kGameSceneName, [&watcher](eng::World& w) {
            watcher.beforeSceneBuild(w);
            game::buildGameScene(w, game::GameSceneContent{});
        });
    }
    game::registerSplashScene(world);
    world.loadSceneNow(o.splash ? game::kSplashSceneName : game::kGameSceneName);
}

GameSession::~GameSession() {
    game::DeviceBridge::setMemorySource(nullptr);
    game::DeviceBridge::setLinkOpener(nullptr);
    // Closing the game leaves the scene as a load would: every object is switched
    // off first, so what the game stores when it is left (the exit time) is stored.
    for (eng::GameObject* root : world_->roots()) root->setActive(false);
    if (savedProgress_) {
        world_->makeCurrent();
        game::GameData::SetLevelNo(savedProgress_->first);
        game::GameData::SetVisibleLevelId(savedProgress_->second);
    }
    world_.reset();  // scene objects first, while the services they call still exist
    game::ConsentManager::ResetStatics();
    game::Services::setConsentGatherer({});
    platform_.reset();
}

}  // namespace app
