/*
 * Passes three fields to a reflector, each under a literal key.
 */
#include "game/services/AdImpressionData.h"

namespace game {

void AdImpressionData::reflect(eng::Reflector& r) {
    r.field("Index", Index);
    r.field("AdUnit", AdUnit);
    r.field("Format", Format);
}

}  // namespace game
