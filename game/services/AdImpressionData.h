#pragma once
// What the ad layer knows of one shown advert: which slot, which ad unit, which format.
#include <string>
#include <utility>

#include "engine/core/Reflect.h"

namespace game {

enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5, RewardedInt = 6 };
SL_ENUM_NAMES(AdFormat, "Banner", "MREC", "Interstitial", "Rewarded", "AppOpen", "NativeAd", "RewardedInt")

struct AdImpressionData {
    int Index = 0;
    std::string AdUnit;
    AdFormat Format = AdFormat::Banner;

    AdImpressionData() = default;
    AdImpressionData(int index, std::string adUnit, AdFormat format)
        : Index(index), AdUnit(std::move(adUnit)), Format(format) {}

    void reflect(eng::Reflector& r);
};

}  // namespace game
