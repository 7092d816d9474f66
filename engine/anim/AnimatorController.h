#pragma once
// The state machine an Animator runs, as content gives it:
//
//   "controller": {
//     "parameters": [{"name": "Catch", "type": "Trigger"}, {"name": "Open", "type": "Bool"}],
//     "defaultState": "Idle",
//     "states": [{"name": "Idle", "clip": {"loop": true, "tracks": [...]}}, ...],
//     "transitions": [{"from": "*", "to": "Catch",
//                      "conditions": [{"parameter": "Catch", "mode": "If"}]},
//                     {"from": "Catch", "to": "Idle", "hasExitTime": true, "exitTime": 1}]
//   }
//
// `from` "*" is the any-state: checked before the current state's own
// transitions. Transitions switch at once (no cross-fade).
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Reflect.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
SL_ENUM_NAMES(AnimatorParameterType, "Float", "Int", "Bool", "Trigger")

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    void reflect(Reflector& r);
};

// If / IfNot test a bool or trigger (IfNot: bool only); Greater / Less a float
// or int against `threshold`; Equals / NotEqual an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
SL_ENUM_NAMES(ConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual")

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    void reflect(Reflector& r);
};

struct AnimatorTransition {
    static constexpr const char* kAnyState = "*";

    std::string from;  // a state name, or "*" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of `from` at which the transition may fire (1 = its end)
    float offset = 0;    // normalized time `to` starts at
    bool canTransitionToSelf = false;  // any-state only: may restart the state it leads to

    void reflect(Reflector& r);
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;  // multiplies the animator's speed

    void reflect(Reflector& r);
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty = the first state

    bool empty() const { return states.empty(); }
    int findState(std::string_view name) const;  // -1 when absent
    int findParameter(std::string_view name) const;

    // Sorts keys and drops what cannot run (unknown states or parameters,
    // conditions that do not fit their parameter, transitions that could never
    // fire, tracks without keys or with an unknown property), one message per
    // fault naming `where` and the item. Returns the messages.
    std::vector<std::string> sanitize(const std::string& where);

    void reflect(Reflector& r);
};

}  // namespace eng
