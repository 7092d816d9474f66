#pragma once
// One level of the game scene's level list: where its track layout is stored,
// how hard it is, where the runner starts, how the road and sky look, how it ends
// and what it pays. Spawn activates the level and loads its layout asynchronously,
// cloning it under the level object once the load is done.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class LoadRequest;
}

namespace game {

enum class endingStyle { CustomerEnding = 0 };
SL_ENUM_NAMES(endingStyle, "CustomerEnding")

// A designer tag of a level; nothing reads it.
enum class LevelCondition { Good = 0, Bad = 1 };
SL_ENUM_NAMES(LevelCondition, "Good", "Bad")

class LevelProperties : public eng::ComponentOf<LevelProperties> {
public:
    // --- Designer-set ---
    std::string Path;  // layout resource relative to the content root, extension included
    int difficulty = 0;  // tenths of chance that optional hazards and bad machines show, 0..9
    eng::Ref<eng::Transform> StartingPosition;
    eng::Ref<eng::Transform> EndingPosition;  // where the customer ending stands: the finish line
    std::string RoadTexture;  // texture of the world's library given to the road material
    eng::Color RoadParaColor = eng::Color::white();  // colour of the road border material
    endingStyle Ending = endingStyle::CustomerEnding;
    LevelCondition condition = LevelCondition::Good;
    int RewardedCash = 0;  // coins the level pays
    int skyNumber = 0;     // index of the sky in MultiEnv skys

    // Removes an earlier layout, activates the level, divides the difficulty by the
    // level index's fail count and starts loading the layout.
    void Spawn();
    // Removes the cloned layout, if any, at once.
    void Destroy();
    // The loading sequence that Spawn starts on this component.
    eng::Routine loadResorce();

    // The layout cloned under the level (or null before it has loaded).
    eng::GameObject* layout() const { return obj.get(); }
    // "Layouts/L4.data" -> "Layouts/L4"; "Old.set/L4.data" -> "Old".
    static std::string CutAtFirstDot(const std::string& path);

    void reflect(eng::Reflector& r) override;

private:
    eng::Ref<eng::GameObject> obj;  // the cloned layout under the level object
    eng::RoutineHandle loading_;    // the layout load under way
};

}  // namespace game
