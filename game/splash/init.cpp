#include "game/splash/init.h"

#include "engine/core/Log.h"
#include "engine/graphics/QualitySettings.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DeviceBridge.h"

namespace game {

int init::QualityFor(float memoryGB) {
    if (memoryGB <= 2.5f) return 0;
    if (memoryGB < 6.0f) return 1;
    return 2;
}

std::optional<std::string> init::RamClass(int m) {
    if (m < 1000) return "_1";
    if (m > 1000 && m < 2000) return "1_2";
    if (m > 2000 && m < 3000) return "2_3";
    if (m > 3000 && m < 4000) return "3_4";
    if (m > 4000) return "4_";
    return std::nullopt;
}

void init::ResetStatics() {
    instant = nullptr;
    qualityLevel_ = -1;
}

void init::start() {
    if (!instant) {
        instant = this;
        world().dontDestroyOnLoad(gameObject());
    } else if (instant.get() != this) {
        eng::destroy(gameObject());  // at the end of the frame; the choices below still run
    }
    qualityLevel_ = QualityFor(AdsManager::Instance().Ram());
    // The splash draws at this level; the game scene's PerformanceHandler refines it from the device profile.
    eng::qualitySettings(world()).setLevel(qualityLevel_);
    eng::log::info("quality level " + std::to_string(qualityLevel_) + " for " +
                   std::to_string(DeviceBridge::memoryMegabytes()) + " MB of memory");
    sendRamEvent();
}

void init::sendRamEvent() {
    if (std::optional<std::string> ram = RamClass(DeviceBridge::memoryMegabytes()))
        AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"RAM", *ram});
}

}  // namespace game
