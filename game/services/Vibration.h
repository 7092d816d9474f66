#pragma once
// The game's one way to shake the phone. A vibration is asked only when the
// player's vibration setting is on (GameData::Vibration() != 0) and the device
// has at least 2.5 GB of memory (AdsManager::Instance().Ram()); otherwise the
// request is quietly dropped. Cancel always stops a running vibration.
//
// Both act on the Device of the running world (World::current()), or of the
// world given; a world without a Device gets one reading this machine.
namespace eng {
class World;
}

namespace game {

class Vibration {
public:
    static constexpr float kMinimumRamGb = 2.5f;  // below this the phone never vibrates

    // Vibrates for `milliseconds` when the setting and the device allow it.
    static void Vibrate(int milliseconds);
    static void Vibrate(eng::World& world, int milliseconds);
    // Stops a running vibration.
    static void Cancel();
    static void Cancel(eng::World& world);

    // Whether a vibration asked now would reach the device.
    static bool Allowed();
};

}  // namespace game
