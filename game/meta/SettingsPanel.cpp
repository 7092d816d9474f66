/*
 * Handles the settings panel's buttons. Each switch writes its new value to GameData first and
 * then calls UpdateBtns, which reads the store again and brings the button looks and the music
 * volume in line with it.
 */
#include "game/meta/SettingsPanel.h"

#include "game/data/GameData.h"
#include "game/runner/Cues.h"
#include "game/services/Vibration.h"
#include "game/services/AdsManager.h"
#include "game/services/DeviceBridge.h"

namespace game {

namespace {
void play(SoundType type) {
    Cues::play(type, 1);
}
int toggled(int value) { return value == 1 ? 0 : 1; }
}  // namespace

void SettingsPanel::showSettings() {
    play(SoundType::ButtonClick);
    gameObject().setActive(true);
}

void SettingsPanel::VibBtn() {
    play(SoundType::OnClick);
    GameData::SetVibration(toggled(GameData::Vibration()));
    UpdateBtns();
}

void SettingsPanel::SoundBtn() {
    // The click is requested while the old sound setting is still stored.
    play(SoundType::OnClick);
    GameData::SetSoundVolume(toggled(GameData::SoundVolume()));
    UpdateBtns();
}

void SettingsPanel::close() {
    play(SoundType::OnClick);
    gameObject().setActive(false);
}

void SettingsPanel::PrivacyPolicyLink() { DeviceBridge::openUrl(AdsManager::Instance().PrivacyPolicy()); }

// Works from the stored values alone, so it serves both the first display at start and the refresh
// after a switch.
void SettingsPanel::UpdateBtns() {
    _Vibration.show(GameData::Vibration() == 1);
    const bool sound = GameData::SoundVolume() == 1;
    Music.show(sound);
    Cues::current().setMusicVolume(sound ? 1.0f : 0.0f);
    // Cancelling first lets the new pulse replace one that may still be running, as after quick
    // presses.
    Vibration::Cancel(world());
    Vibration::Vibrate(world(), kConfirmMilliseconds);
}

void SettingsPanel::reflect(eng::Reflector& r) {
    r.field("_Vibration", _Vibration);
    r.field("Music", Music);
}

}  // namespace game
