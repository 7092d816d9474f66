#include "game/ending/CashAmount.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

namespace game {

void CashAmount::reflect(eng::Reflector& r) { r.field("txt", txt); }

void CashAmount::awake() {
    auto* animator = getComponent<eng::Animator>();
    if (!animator) return;
    // Played as written, a track on the label's own position would put every
    // label back where the template sat, wherever Generate placed it.
    animator->applyRootMotion = true;
    animator->onEvent("DisableObject", *this, [this](const eng::AnimationEvent&) { DisableObject(); });
}

void CashAmount::DisableObject() { gameObject().setActive(false); }

std::string CashAmount::AmountText(std::int64_t amount) {
    if (amount >= 0) return "$" + std::to_string(amount);
    return "-$" + std::to_string(0 - static_cast<std::uint64_t>(amount));  // the size of any negative, the lowest too
}

eng::AnimatorController CashAmount::RiseAndFade(const std::string& textPath, float seconds, float risePixels) {
    const float end = seconds > 0 ? seconds : 1.0f;
    auto track = [&](const char* property, std::vector<eng::Vec2> keys) {
        eng::AnimationTrack t;
        t.path = textPath;
        t.property = property;
        t.keys = std::move(keys);
        return t;
    };
    eng::AnimatorState rise;
    rise.name = "Rise";
    rise.clip.length = end;
    rise.clip.tracks.push_back(track("localPosition.y", {{0, 0}, {end, risePixels}}));
    // Pops up to full size in the first fifth, holds, and shrinks away in the last fifth.
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
        rise.clip.tracks.push_back(track(axis, {{0, 0}, {end * 0.2f, 1}, {end * 0.8f, 1}, {end, 0}}));
    eng::AnimationEvent done;
    done.time = end;
    done.function = "DisableObject";
    rise.clip.events.push_back(done);

    eng::AnimatorController controller;
    controller.states.push_back(std::move(rise));
    controller.defaultState = "Rise";
    return controller;
}

}  // namespace game
