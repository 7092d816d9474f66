#pragma once
// A privacy-policy link button: VisitWebsite opens the advertising service's page.
#include "engine/core/World.h"

namespace game {

class PrivacyPolicyBtn : public eng::ComponentOf<PrivacyPolicyBtn> {
public:
    void VisitWebsite();
};

}  // namespace game
