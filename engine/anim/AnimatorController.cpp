/*
 * Gives the reflector the fields of an animator's state machine, finds states and parameters by
 * name, and cleans a loaded controller in place. The cleaning runs in a fixed order: parameters,
 * then states with their clips, then the default state, then transitions. Transitions come last
 * because they are checked by looking names up in the lists already cleaned, so one that leads to
 * a dropped state is dropped too. Each list is rebuilt by moving the good entries into a new one,
 * which keeps their order but shifts their indices.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {

void AnimatorParameter::reflect(Reflector& r) {
    r.field("name", name);
    r.field("type", type);
    r.field("defaultFloat", defaultFloat);
    r.field("defaultInt", defaultInt);
    r.field("defaultBool", defaultBool);
}

void AnimatorCondition::reflect(Reflector& r) {
    r.field("parameter", parameter);
    r.field("mode", mode);
    r.field("threshold", threshold);
}

void AnimatorTransition::reflect(Reflector& r) {
    r.field("from", from);
    r.field("to", to);
    r.field("conditions", conditions);
    r.field("hasExitTime", hasExitTime);
    // Normalized time keeps growing past 1 while a state plays, so an exit time of 2.5 means
    // halfway through the third pass of a looping clip.
    r.field("exitTime", exitTime, {0, 1000});
    r.field("offset", offset, {0, 1});
    r.field("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorState::reflect(Reflector& r) {
    r.field("name", name);
    r.field("clip", clip);
    r.field("speed", speed, {0, 100});
}

void AnimatorController::reflect(Reflector& r) {
    r.field("parameters", parameters);
    r.field("states", states);
    r.field("transitions", transitions);
    r.field("defaultState", defaultState);
}

// Linear search; the index it returns goes stale once sanitize drops an earlier state.
int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

bool conditionFits(AnimatorParameterType type, ConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == ConditionMode::If;
        case AnimatorParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case AnimatorParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less || mode == ConditionMode::Equals ||
                   mode == ConditionMode::NotEqual;
    }
    // Reached only when the type holds a value outside the enumerators; such a condition fits
    // nothing.
    return false;
}

// Cleans one clip in place and appends its messages to `problems`, each starting with `at`. Track
// numbers in them count positions before anything was dropped.
void sanitizeClip(AnimationClip& clip, const std::string& at, std::vector<std::string>& problems) {
    std::vector<AnimationTrack> kept;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        AnimationTrack& t = clip.tracks[i];
        const std::string name = at + " track " + std::to_string(i) + " ('" + t.path + "' " + t.property + ")";
        if (parseTrackProperty(t.property).target == TrackTarget::Invalid) {
            problems.push_back(name + ": unknown property; expected localPosition.x|y|z, localEulerAngles.x|y|z, "
                                      "localScale.x|y|z, active or a float channel name");
            continue;
        }
        if (!t.hasKeys()) {
            problems.push_back(name + ": no keys");
            continue;
        }
        // This has to come before the sort: a NaN breaks the ordering std::stable_sort relies on.
        // One bad key drops the whole track.
        bool finite = true;
        for (const Vec2& k : t.keys) finite = finite && std::isfinite(k.x) && std::isfinite(k.y);
        if (!finite) {
            problems.push_back(name + ": a key is not a finite number");
            continue;
        }
        // Stable, so keys with the same x stay in the order the content lists them.
        std::stable_sort(t.keys.begin(), t.keys.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
        kept.push_back(std::move(t));
    }
    clip.tracks = std::move(kept);
    // Written as a negated >= so that NaN, which fails every comparison, is caught as well;
    // infinity passes it and needs the second test.
    if (!(clip.length >= 0) || !std::isfinite(clip.length)) {
        problems.push_back(at + ": length must be a number of seconds >= 0; using the keys instead");
        clip.length = 0;
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace

std::vector<std::string> AnimatorController::sanitize(const std::string& where) {
    std::vector<std::string> problems;

    std::set<std::string> seen;
    std::vector<AnimatorParameter> params;
    for (AnimatorParameter& p : parameters) {
        // The first declaration of a name wins: with "Open" as Bool and then "Open" as Int, the
        // Int is dropped.
        if (p.name.empty() || !seen.insert(p.name).second) {
            problems.push_back(where + ": parameter '" + p.name + "' is unnamed or declared twice; dropped");
            continue;
        }
        params.push_back(std::move(p));
    }
    parameters = std::move(params);

    // Emptied so that a state may share its name with a parameter.
    seen.clear();
    std::vector<AnimatorState> kept;
    for (std::size_t i = 0; i < states.size(); ++i) {
        AnimatorState& s = states[i];
        // The insert comes last, so only names that pass the other tests are recorded. '*' is
        // reserved because a transition's `from` uses it for any state.
        if (s.name.empty() || s.name == AnimatorTransition::kAnyState || !seen.insert(s.name).second) {
            problems.push_back(where + ": state " + std::to_string(i) + " ('" + s.name +
                               "') is unnamed, named '*' or a duplicate; dropped");
            continue;
        }
        // Zero is accepted and holds the state at its time; negative, NaN and infinite speeds
        // become 1.
        if (!(s.speed >= 0) || !std::isfinite(s.speed)) {
            problems.push_back(where + ": state '" + s.name + "' speed must be >= 0; using 1");
            s.speed = 1;
        }
        sanitizeClip(s.clip, where + ": state '" + s.name + "'", problems);
        kept.push_back(std::move(s));
    }
    states = std::move(kept);

    // An empty name passes without a message, since it already means the first state.
    if (!defaultState.empty() && findState(defaultState) < 0) {
        problems.push_back(where + ": defaultState '" + defaultState + "' is not a state; using the first state");
        defaultState.clear();
    }

    std::vector<AnimatorTransition> transitions2;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& t = transitions[i];
        const std::string name = where + ": transition " + std::to_string(i) + " ('" + t.from + "' -> '" + t.to + "')";
        if (t.from != AnimatorTransition::kAnyState && findState(t.from) < 0) {
            problems.push_back(name + ": no state named '" + t.from + "'");
            continue;
        }
        // '*' is refused here as a target, because no kept state can bear that name.
        if (findState(t.to) < 0) {
            problems.push_back(name + ": no state named '" + t.to + "'");
            continue;
        }
        // The loop goes on after a bad condition so that each one is reported. The whole
        // transition is then dropped, since removing just the condition would let it fire more
        // easily than the content asked.
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions) {
            const int p = findParameter(c.parameter);
            if (p < 0) {
                problems.push_back(name + ": no parameter named '" + c.parameter + "'");
                ok = false;
            } else if (!conditionFits(parameters[p].type, c.mode)) {
                problems.push_back(name + ": condition mode " + enumNames(c.mode).nameOf(static_cast<int>(c.mode)) +
                                   " does not fit the " +
                                   enumNames(parameters[p].type).nameOf(static_cast<int>(parameters[p].type)) +
                                   " parameter '" + c.parameter + "'");
                ok = false;
            }
        }
        if (!ok) continue;
        if (t.conditions.empty() && !t.hasExitTime) {
            problems.push_back(name + ": has neither conditions nor an exit time, so it could never fire");
            continue;
        }
        // Exit times above 1 are kept.
        if (!std::isfinite(t.exitTime) || t.exitTime < 0) t.exitTime = 1;
        if (!std::isfinite(t.offset)) t.offset = 0;
        t.offset = std::clamp(t.offset, 0.0f, 1.0f);
        transitions2.push_back(std::move(t));
    }
    transitions = std::move(transitions2);
    return problems;
}

}  // namespace eng
