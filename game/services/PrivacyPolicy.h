#pragma once
// Where the privacy-policy link points unless the scene's AdsManager says otherwise.
// The reserved ".example" domain keeps a build without a real page from sending
// players anywhere; set AdsManager's PrivacyPolicy field to the published page.

namespace game {

inline constexpr const char* kDefaultPrivacyPolicyUrl = "https://sugarline.example/privacy-policy";

}  // namespace game
