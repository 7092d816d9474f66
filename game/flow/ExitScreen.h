#pragma once
// The quit confirmation dialog. Closing it undoes what the back key does before
// it quits: the menu (outside a run), the gift button and the time scale come back.
#include "engine/core/Component.h"

namespace game {

class ExitScreen : public eng::ComponentOf<ExitScreen> {
public:
    // true quits the application; false closes the dialog.
    void ExitGame(bool decide);
};

}  // namespace game
