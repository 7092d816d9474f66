#pragma once
// One entry of the sound manager's table: the clips that serve one SoundType
// and the gate that keeps the entry from stacking on itself.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/runner/SoundType.h"

namespace game {

struct SoundClass {
    SoundType Type = SoundType::OnClick;  // which sound this entry serves; several entries may serve one value
    // The variants, by name in the audio mixer's clip library; one is chosen at
    // random each time. At least one.
    std::vector<std::string> clip;
    bool canSound = true;  // run-time gate: false for 0.1 s after the entry has played

    void reflect(eng::Reflector& r);
};

}  // namespace game
