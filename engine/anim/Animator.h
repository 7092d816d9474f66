#pragma once
// Runs an AnimatorController on an object and its children. The AnimatorSystem
// steps every active, enabled animator once a frame after late update with the
// scaled frame time. One pass, in order:
//   1. transitions without exit time whose conditions hold (any-state first,
//      then the current state's, in list order) switch the state at once;
//   2. the state's time advances by dt * speed * state speed; exit-time
//      transitions fire at the moment their exit point is passed, and the rest
//      of the frame's time runs in the new state;
//   3. events passed on the way fire, each once per pass through its time;
//   4. the pose of the current state at its time is written.
// A trigger stays set until a transition that tests it fires. Properties a
// state does not animate keep their last value.
//
// Disabling the animator or its object (unless keepStateOnDisable) restarts
// the default state on the next pass; parameters keep their values. rebind()
// returns everything to how it was when the animator first bound.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

class AnimatorSystem;

class Animator final : public ComponentOf<Animator> {
public:
    // --- Designer fields ---
    AnimatorController controller;
    float speed = 1;                  // = 1, multiplies every state's playback rate
    bool applyRootMotion = false;     // = off; on: the root's own position/rotation tracks move it by deltas
    bool keepStateOnDisable = false;  // = off: a disabled animator starts over from the default state
    bool unscaledTime = false;        // = off: steps with the scaled frame time

    Animator() = default;
    Animator(const Animator& o);

    // Replaces the controller and binds it again (the old pose stays as it is).
    void setController(AnimatorController c);

    // --- Parameters (by name or by stringToHash of the name) ---
    static int stringToHash(std::string_view name);
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    void setInteger(int id, int value);
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // --- States ---
    // Starts the state from `normalizedTime` (0 = its start) on the next pass,
    // also when it is already playing. An unknown name is reported and ignored.
    void play(std::string_view state, float normalizedTime = 0);
    bool hasState(std::string_view state) const;
    bool isInState(std::string_view state) const;
    const std::string& currentState() const;  // empty without states
    float normalizedTime() const;             // of the current state; keeps growing past 1
    float stateTime() const;                  // seconds into the current state
    // Restores every animated property to its value when the animator first
    // bound, resets the parameters and starts the default state again.
    void rebind();

    // --- Float channels (tracks whose property is not a transform property) ---
    float channel(std::string_view property, std::string_view path = {}, float fallback = 0) const;

    // --- Animation events ---
    using EventHandler = std::function<void(const AnimationEvent&)>;
    void onEvent(std::string function, EventHandler handler);
    // The handler is skipped once `owner` (typically the component whose
    // operation it calls) has been destroyed.
    void onEvent(std::string function, const Object& owner, EventHandler handler);
    void removeEventHandlers(std::string_view function);

    // One animator pass (the AnimatorSystem calls it; tests may too).
    void advance(float dt);

    void awake() override;
    void onDisable() override;
    void reflect(Reflector& r) override;

private:
    struct Target {
        Ref<Transform> transform;
        bool root = false;
        Vec3 defaultPosition{0}, defaultEuler{0}, defaultScale{1};
        bool defaultActive = true;
        Vec3 euler{0};            // Euler angles last written (readback of a quaternion is lossy)
        unsigned animated = 0;    // bits of what some state animates: see Animator.cpp
    };
    struct Binding {
        int target = -1;  // -1: unresolved path
        TrackBinding property;
        std::string channelKey;
    };
    struct Handler {
        std::string function;
        std::shared_ptr<Liveness> owner;  // null: always called
        EventHandler fn;
    };
    // What one writePose sets on one target, gathered over its tracks.
    struct PendingPose {
        Vec3 position{0}, euler{0}, scale{1};
        unsigned mask = 0;
        int active = -1;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void ensureBound();
    bool validCurrent() const;
    void bind(bool keepDefaults);
    void resetParameters();
    int defaultStateIndex() const;
    void enter(int state, double normalizedOffset);
    int parameterIndex(std::string_view name, AnimatorParameterType type, const char* op) const;
    int parameterIndex(int id, AnimatorParameterType type, const char* op) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    bool transitionApplies(const AnimatorTransition& t) const;
    int pickConditionTransition() const;
    int pickExitTransition(double from, double to, double& at) const;
    void fireEvents(double from, double to);
    void deliver(const AnimationEvent& e);
    double clipTime(double time) const;
    void moveRoot(double from, double to);
    void writePose();
    void restoreDefaults();
    void warnOnce(const std::string& key, const std::string& message) const;
    std::string where() const;

    AnimatorSystem* system_ = nullptr;
    bool bound_ = false;
    bool sanitized_ = false;
    std::vector<ParamValue> params_;
    std::vector<int> paramHashes_;
    std::vector<Target> targets_;
    std::vector<std::vector<Binding>> bindings_;  // per state, per track
    std::map<std::string, float, std::less<>> channels_;
    int current_ = -1;
    double time_ = 0;        // seconds into the current state (unwrapped for looping states)
    bool entered_ = false;   // the next event window includes the state's start time
    bool restartPending_ = false;
    std::uint64_t version_ = 0;  // bumped on every state change, so a pass notices play() from a handler
    std::vector<Handler> handlers_;
    mutable std::set<std::string> warned_;
    std::vector<PendingPose> pending_;  // writePose's buffer, kept to spare an allocation every frame
};

}  // namespace eng
