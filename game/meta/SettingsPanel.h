#pragma once
// The settings panel: sound and vibration switches, stored at once (GameData
// SoundVolume and Vibration; any value but 1 is off and toggles to 1), and the
// privacy policy link. A changed sound setting reaches the background music at
// once; switching vibration on gives a 50 ms confirmation.
#include "engine/core/Component.h"
#include "game/meta/BttonsOnOff.h"

namespace game {

class SettingsPanel : public eng::ComponentOf<SettingsPanel> {
public:
    static constexpr int kConfirmMilliseconds = 50;

    // --- Designer-set ---
    BttonsOnOff _Vibration;
    BttonsOnOff Music;

    void showSettings();
    void VibBtn();
    void SoundBtn();
    void close();
    void PrivacyPolicyLink();
    void UpdateBtns();

    void start() override { UpdateBtns(); }
    void reflect(eng::Reflector& r) override;
};

}  // namespace game
