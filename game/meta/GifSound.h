#pragma once
// The chest room's opening sound, played on its own source 0.7 s after a tap.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/sound/AudioSource.h"

namespace game {

class GifSound : public eng::ComponentOf<GifSound> {
public:
    static constexpr float kDelaySeconds = 0.7f;
    eng::Ref<eng::AudioSource> GifOpen;  // the opening sound, at the source's own volume

    eng::Routine GifSoundPlay();
    void reflect(eng::Reflector& r) override { r.field("GifOpen", GifOpen); }
};

}  // namespace game
