#pragma once
// Marks a part of the scene a performance profile could tune: the virtual
// camera, the post-processing or the fog. It holds the mark only; no profile
// acts on it yet.
#include "engine/core/Component.h"

namespace game {

enum class PerfromanceType { VirtualCamera = 0, PostProcess = 1, FogSettings = 2 };
SL_ENUM_NAMES(PerfromanceType, "VirtualCamera", "PostProcess", "FogSettings")

class PerformanceAdapter : public eng::ComponentOf<PerformanceAdapter> {
public:
    bool OnAwake = true;  // = true, tune when the object wakes
    PerfromanceType m_PerfromanceType = PerfromanceType::VirtualCamera;

    void reflect(eng::Reflector& r) override {
        r.field("OnAwake", OnAwake);
        r.field("m_PerfromanceType", m_PerfromanceType);
    }
};

}  // namespace game
