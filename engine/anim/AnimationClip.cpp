/*
 * Turns keyframed tracks into values and works out how long a clip plays. A track answers from its
 * curve, or from its linear keys when the curve is empty; a clip's duration draws on the last
 * times of its tracks and events. parseTrackProperty maps a track's property name to the transform
 * part, flag or float channel it drives.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

float AnimationTrack::evaluate(float time) const {
    if (!curve.empty()) return curve.evaluate(time);
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    // Keys are sorted by time when the controller is checked; find the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Vec2& k) { return t < k.x; });
    // The two end checks above leave a key on both sides of time, so neither iterator runs off the
    // list. Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.25 = 2.5.
    const Vec2& a = *(next - 1);
    const Vec2& b = *next;
    const float span = b.x - a.x;
    return span <= 0 ? b.y : a.y + (b.y - a.y) * ((time - a.x) / span);
}

float AnimationTrack::lastKeyTime() const {
    float last = curve.empty() ? 0.0f : curve.lastKeyTime();
    if (!keys.empty()) last = std::max(last, keys.back().x);
    return last;
}

void AnimationTrack::reflect(Reflector& r) {
    r.field("path", path);
    r.field("property", property);
    r.field("curve", curve);
    r.field("keys", keys);
}

void AnimationEvent::reflect(Reflector& r) {
    r.field("time", time);
    r.field("function", function);
    r.field("stringParameter", stringParameter);
    r.field("floatParameter", floatParameter);
    r.field("intParameter", intParameter);
}

// A set length wins even when keys or events lie beyond it. Otherwise keys up to 0.8 s and an
// event at 1.2 s give 1.2 s. The result is a divisor in the Animator, so it must stay above zero.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float last = 0;
    for (const AnimationTrack& t : tracks) last = std::max(last, t.lastKeyTime());
    for (const AnimationEvent& e : events) last = std::max(last, e.time);
    return last > 0 ? last : 1.0f;
}

void AnimationClip::reflect(Reflector& r) {
    r.field("tracks", tracks);
    r.field("events", events);
    r.field("loop", loop);
    r.field("length", length, {0, 3600});
}

TrackBinding parseTrackProperty(const std::string& property) {
    struct Name {
        const char* text;
        TrackTarget target;
        int axis;
    };
    static const Name names[] = {
        {"localPosition.x", TrackTarget::Position, 0},    {"localPosition.y", TrackTarget::Position, 1},
        {"localPosition.z", TrackTarget::Position, 2},    {"localEulerAngles.x", TrackTarget::Euler, 0},
        {"localEulerAngles.y", TrackTarget::Euler, 1},    {"localEulerAngles.z", TrackTarget::Euler, 2},
        {"localScale.x", TrackTarget::Scale, 0},          {"localScale.y", TrackTarget::Scale, 1},
        {"localScale.z", TrackTarget::Scale, 2},          {"active", TrackTarget::Active, 0},
    };
    for (const Name& n : names)
        if (property == n.text) return {n.target, n.axis};
    // The prefix test runs after the exact names, so "activeSelf" is Invalid while "active" was
    // already matched.
    if (property.empty() || property.rfind("local", 0) == 0 || property.rfind("active", 0) == 0) return {};
    return {TrackTarget::Channel, 0};
}

}  // namespace eng
