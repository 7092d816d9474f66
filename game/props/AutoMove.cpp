/*
 * Swings the object about the position recorded at start, advancing one phase per axis on each
 * update.
 */
#include "game/props/AutoMove.h"

#include <cmath>

namespace game {

void AutoMove::start() { m_Orig = transform().position(); }

void AutoMove::update() {
    m_AccumulatorX += m_VelocityX;
    m_AccumulatorY += m_VelocityY;
    m_AccumulatorZ += m_VelocityZ;
    // The offset is applied to m_Orig, not to the current position, so it never piles up, and
    // movement from elsewhere is overwritten.
    transform().setPosition(m_Orig + eng::Vec3(std::sin(m_AccumulatorX) * m_AmplitudeX,
                                               std::sin(m_AccumulatorY) * m_AmplitudeY,
                                               std::sin(m_AccumulatorZ) * m_AmplitudeZ));
}

void AutoMove::reflect(eng::Reflector& r) {
    r.field("m_AmplitudeX", m_AmplitudeX);
    r.field("m_AmplitudeY", m_AmplitudeY);
    r.field("m_AmplitudeZ", m_AmplitudeZ);
    r.field("m_VelocityX", m_VelocityX);
    r.field("m_VelocityY", m_VelocityY);
    r.field("m_VelocityZ", m_VelocityZ);
}

}  // namespace game
