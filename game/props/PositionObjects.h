#pragma once
// A level-editing aid: lines up the gates under an object one behind the
// other. The first gate (a direct child tagged "Gate", in hierarchy order) goes
// to world (0, 0, startPos); each next one keeps its x and y and stands
// `distance` further towards -z; `sp` then marks half a spacing past the last.
// With no gate children nothing moves. No game code calls it: the level
// command `sugarline --layout-gates` does.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class PositionObjects : public eng::ComponentOf<PositionObjects> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> sp;  // the marker placed after the last gate
    float startPos = 0;           // = 0, world z of the first gate
    float distance = 6;           // = 6 world units between two gates along z

    // --- Working state ---
    std::vector<eng::Ref<eng::Transform>> DirectChilds;  // the gates found last
    eng::Vec3 pos{0};  // the position placed last

    static constexpr const char* kGateTag = "Gate";

    void GetDirectChilds();
    void PositionChilds();

    void reflect(eng::Reflector& r) override;
};

}  // namespace game
