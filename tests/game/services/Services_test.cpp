/*
 * Covers the access points to platform services: what they answer with nothing installed, how
 * nested scoped installations unwind, and which links the device bridge accepts.
 */
#include "game/services/Services.h"

#include <gtest/gtest.h>

#include "Fakes.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"

TEST(Services, WithNothingInstalledNoAdvertIsReadyAndNoRewardRuns) {
    // A service left installed by another test would make the checks below meaningless, so stop at
    // once.
    ASSERT_EQ(game::Services::installedAds(), nullptr);
    // Ram() is in gigabytes: 6144 MB / 1024 = 6.0.
    game::testing::FakeDevice device(6144);
    bool rewarded = false;
    game::AdService& ads = game::AdsManager::Instance();
    EXPECT_FALSE(ads.HasRewarded());
    EXPECT_FALSE(ads.HasInterstitial());
    ads.ShowRewarded([&] { rewarded = true; }, "Revive");
    EXPECT_FALSE(rewarded);
    EXPECT_FLOAT_EQ(ads.Ram(), 6.0f);
    EXPECT_FALSE(game::RemoteConfig::IsReady());
    EXPECT_EQ(game::RemoteConfig::GetValue("LvlDif"), std::nullopt);
}

TEST(Services, AScopedFakeIsReplacedByWhatWasThereBefore) {
    game::testing::RecordingAds outer, inner;
    {
        game::ScopedService<game::AdService> first(outer);
        {
            // The inner scope takes over until its brace closes, then the outer fake receives
            // calls again. Each fake therefore records exactly one call, and after both scopes
            // nothing is installed.
            game::ScopedService<game::AdService> second(inner);
            game::AdsManager::Instance().ShowInterstitial("InGame_Restart");
        }
        game::AdsManager::Instance().ShowBanner();
    }
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"ShowInterstitial InGame_Restart"}));
    EXPECT_EQ(outer.calls, (std::vector<std::string>{"ShowBanner"}));
    EXPECT_EQ(game::Services::installedAds(), nullptr);
}

TEST(DeviceBridge, OnlyWebLinksAreOpened) {
    // A link needs http or https, something after the "://", and no space or line break anywhere.
    const std::pair<const char*, bool> rows[] = {
        {"https://sugarline.example/privacy-policy", true},
        {"http://example.org/a?b=c", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (const auto& [url, openable] : rows) EXPECT_EQ(game::DeviceBridge::isOpenableLink(url), openable) << url;
}
