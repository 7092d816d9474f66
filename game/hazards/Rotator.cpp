#include "game/hazards/Rotator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// The normalised linear blend, the short way round.
eng::Quat blend(const eng::Quat& from, eng::Quat to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

std::string text(const eng::Quat& q) {
    return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ", " +
           std::to_string(q.w) + ")";
}

}  // namespace

eng::Vec3 Rotator::CalculatedRotation(const eng::Quat& rotation) { return eng::math::toEuler(rotation); }

void Rotator::onTriggerEnter(eng::Collider& other) {
    if (other.compareTag(m_tag)) startRoutine(RotateRoutine());
}

eng::Routine Rotator::RotateRoutine() {
    eng::GameObject* section = Path.get();
    eng::Transform* marker = m_transform.get();
    if (!section || !marker) co_return;
    eng::Ref<eng::Transform> moving = &section->transform();
    const eng::Quat startRotation = section->transform().rotation();
    const eng::Vec3 startPosition = section->transform().position();
    const eng::Quat endRotation = eng::math::euler(CalculatedRotation(marker->rotation()));
    const eng::Vec3 endPosition = marker->position();
    float t = 0;
    bool arrived = false;
    while (!arrived) {
        eng::Transform* at = moving.get();
        if (!at) co_return;
        // A zero duration would never get going: it ends on the marker at once.
        t += Duration > 0 ? time().deltaTime / Duration : 1.0f;
        // Frame times summed fall a hair short of the whole (25 steps of 0.04 make
        // 0.99999994): within the margin the move has arrived on this frame.
        arrived = t >= 1 - kArrivalMargin;
        const float k = arrived ? 1.0f : std::clamp(t, 0.0f, 1.0f);
        at->setRotation(blend(startRotation, endRotation, k));
        at->setPosition(startPosition + (endPosition - startPosition) * k);
        // One line for the move, on its last frame: a line every frame at error level flooded every run's output.
        if (arrived) eng::log::info("Rotation: " + text(at->rotation()));
        co_await eng::nextFrame();
    }
}

void Rotator::reflect(eng::Reflector& r) {
    r.field("Path", Path);
    r.field("m_transform", m_transform);
    r.field("m_tag", m_tag);
    r.field("Duration", Duration, {0, 60});
    r.field("done", done);
}

}  // namespace game
