/*
 * Builds the level caption from the prefix and GameData's visible level, and writes it on enable.
 */
#include "game/flow/LevelId_Text.h"

#include "engine/ui/Text.h"
#include "game/data/GameData.h"

namespace game {

std::string LevelId_Text::Format(const std::string& preString, int visibleLevelId, int offset) {
    // Id 2 with offset 0 gives "03"; id 9 gives "10", without padding.
    const int shown = visibleLevelId + offset + 1;
    return preString + (shown > 9 ? "" : "0") + std::to_string(shown);
}

void LevelId_Text::onEnable() {
    if (eng::Text* text = txt.get()) text->text = Format(PreString, GameData::VisibleLevelId(), offset);
}

void LevelId_Text::reflect(eng::Reflector& r) {
    r.field("offset", offset);
    r.field("PreString", PreString);
    r.field("txt", txt);
}

}  // namespace game
