#pragma once
// A small keyframed clip: tracks that drive one property of the animator's
// object or of a child (local position, Euler rotation, scale, active flag, or
// a named float channel), plus named events at given times.
//
// A track's `property` is one of
//   localPosition.x|y|z   localEulerAngles.x|y|z   localScale.x|y|z   active
// or any other name, which makes it a float channel ("Threshhold",
// "material._Color.a") that components read from the Animator or that a
// property writer of the AnimatorSystem applies.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Curve.h"

namespace eng {

struct AnimationTrack {
    std::string path;      // child path from the animator's object ("" = the object itself, "Arm/Hand")
    std::string property;  // see the list above
    AnimationCurve curve;  // Hermite keys; when empty the linear `keys` are used
    std::vector<Vec2> keys;  // (time s, value) pairs joined by straight lines, held outside the ends

    float evaluate(float time) const;
    float lastKeyTime() const;
    bool hasKeys() const { return !curve.empty() || !keys.empty(); }

    void reflect(Reflector& r);
};

// Fired when the clip's time passes `time`; handlers registered on the Animator
// receive it by `function` name.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;

    void reflect(Reflector& r);
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    bool loop = false;
    float length = 0;  // seconds; 0 = the last key or event time (1 s when there are none)

    float duration() const;  // the length actually played, always > 0

    void reflect(Reflector& r);
};

// What a track's property name drives.
enum class TrackTarget { Position, Euler, Scale, Active, Channel, Invalid };
struct TrackBinding {
    TrackTarget target = TrackTarget::Invalid;
    int axis = 0;  // 0..2 for the vector properties
};
// Invalid for names that start like a transform property but are not one
// ("localPositon.x"), so a typo does not pass for a float channel.
TrackBinding parseTrackProperty(const std::string& property);

}  // namespace eng
