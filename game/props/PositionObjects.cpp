/*
 * Lays the gates out by walking the child list and carrying the last placed position in pos. The
 * list is rebuilt on each run, so gates added or removed since the last one are accounted for.
 */
#include "game/props/PositionObjects.h"

#include "engine/core/GameObject.h"

namespace game {

void PositionObjects::GetDirectChilds() {
    DirectChilds.clear();
    for (eng::Transform* child : transform().children())
        if (child->gameObject().compareTag(kGateTag)) DirectChilds.push_back(child);
}

void PositionObjects::PositionChilds() {
    GetDirectChilds();
    if (DirectChilds.empty()) return;
    pos = {0, 0, startPos};
    DirectChilds.front()->setPosition(pos);
    for (std::size_t i = 1; i < DirectChilds.size(); ++i) {
        eng::Transform& gate = *DirectChilds[i];
        const eng::Vec3 at = gate.position();
        // With startPos 0 and distance 6, three gates stand at z 0, -6 and -12, and the marker
        // goes to -15.
        pos = {at.x, at.y, pos.z - distance};
        gate.setPosition(pos);
    }
    if (eng::Transform* marker = sp.get()) marker->setPosition({pos.x, pos.y, pos.z - distance / 2});
}

void PositionObjects::reflect(eng::Reflector& r) {
    r.field("sp", sp);
    r.field("startPos", startPos);
    r.field("distance", distance);
}

}  // namespace game
