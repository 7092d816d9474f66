#pragma once
// Shows the level number the player sees, with a prefix and at least two digits
// ("Level 03"), each time it is enabled.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

namespace game {

class LevelId_Text : public eng::ComponentOf<LevelId_Text> {
public:
    // --- Designer-set ---
    int offset = 0;         // added to the shown number
    std::string PreString;  // shown before the number
    eng::Ref<eng::Text> txt;

    // PreString + the number VisibleLevelId + offset + 1, padded to two digits.
    static std::string Format(const std::string& preString, int visibleLevelId, int offset);

    void reflect(eng::Reflector& r) override;
    void onEnable() override;
};

}  // namespace game
