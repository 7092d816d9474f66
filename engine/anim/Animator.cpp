/*
 * Plays the states of an AnimatorController on an object and its children. Binding resolves each
 * track to a transform or a float channel and records the pose found there, so that rebind can put
 * it back. Each advance then takes a transition whose conditions hold, runs the clock through any
 * exit-time transitions, moves the root, fires events and finally writes the pose. Event handlers
 * and activations run foreign code in the middle of this, so a version counter, bumped on every
 * state entry, tells the running pass that its state was replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Bits of Target::animated.
constexpr unsigned kPosition = 1u << 0;  // << axis
// Each vector property owns three neighbouring bits, one per axis: position 0 to 2, Euler 3 to 5,
// scale 6 to 8. Euler y is therefore kEuler << 1, bit 4.
constexpr unsigned kEuler = 1u << 3;
constexpr unsigned kScale = 1u << 6;
constexpr unsigned kActive = 1u << 9;

// More state switches than this in one pass means states with no length
// feeding each other; the rest waits for the next frame.
constexpr int kMaxHops = 8;
// Most loops of one clip whose events fire in a single pass.
constexpr int kMaxCycles = 1000;

// Channels and invalid names give 0, so a target touched only by those has nothing for
// restoreDefaults to put back.
unsigned bitOf(const TrackBinding& b) {
    switch (b.target) {
        case TrackTarget::Position: return kPosition << b.axis;
        case TrackTarget::Euler: return kEuler << b.axis;
        case TrackTarget::Scale: return kScale << b.axis;
        case TrackTarget::Active: return kActive;
        default: return 0;
    }
}

// Walks up to the topmost parent and puts each name in front, which gives a path such as
// "Root/Arm/Hand" for messages.
std::string objectPath(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}
}  // namespace

// Copies only the settings. Bindings, parameter values, handlers and the clock are left out
// because they belong to the source: its targets point at the source's own transforms, and the
// copy has to bind to its own.
Animator::Animator(const Animator& o)
    : ComponentOf<Animator>(o), controller(o.controller), speed(o.speed), applyRootMotion(o.applyRootMotion),
      keepStateOnDisable(o.keepStateOnDisable), unscaledTime(o.unscaledTime) {}

void Animator::reflect(Reflector& r) {
    r.field("controller", controller);
    r.field("speed", speed, {0, 100});
    r.field("applyRootMotion", applyRootMotion);
    r.field("keepStateOnDisable", keepStateOnDisable);
    r.field("unscaledTime", unscaledTime);
}

// The result is the id taken by the int overloads of the setters. It is case-sensitive, and the
// cast may make it negative, so a negative id is not an error value.
int Animator::stringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

std::string Animator::where() const { return "Animator on '" + objectPath(gameObject()) + "'"; }

// The keys carry a prefix such as "param:" or "state:", so a parameter and a state of the same
// name each get their own warning.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second) log::warning(message);
}

// --- Binding ---

void Animator::awake() {
    // The system has to be known before the first pose is written, since writePose hands channel
    // values to it.
    system_ = &world().requireSystem<AnimatorSystem>();
    system_->add(*this);
    ensureBound();
}

// Only marks the restart; the next advance carries it out, unless play is called first and chooses
// a state itself. Triggers are dropped here, while bools, floats and ints keep their values.
void Animator::onDisable() {
    if (keepStateOnDisable) return;
    restartPending_ = true;
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (controller.parameters[i].type == AnimatorParameterType::Trigger) params_[i].b = false;
}

// Called first by advance, play and the parameter setters, because they index params_ and
// bindings_ in step with the controller's lists. The comparison is by counts: states, parameters,
// and tracks in each state.
void Animator::ensureBound() {
    // `controller` is a public field: if someone replaced it without
    // setController, the bindings no longer line up with it; bind afresh.
    bool stale = !bound_ || bindings_.size() != controller.states.size() ||
                 params_.size() != controller.parameters.size();
    for (std::size_t s = 0; !stale && s < bindings_.size(); ++s)
        stale = bindings_[s].size() != controller.states[s].clip.tracks.size();
    if (!stale) return;
    // An earlier binding that no longer fits means a different controller, which has not been
    // through sanitize yet.
    if (bound_) sanitized_ = false;
    bind(false);
}

// Clearing the targets makes bind record the current pose as the new default. Channel values of
// the old controller go too, and parameters start again from the new controller's defaults.
void Animator::setController(AnimatorController c) {
    controller = std::move(c);
    sanitized_ = false;
    bound_ = false;
    targets_.clear();
    channels_.clear();
    bind(false);
}

// Builds the bindings for all states at once, resets the parameters and enters the default state.
// With keepDefaults the targets already known keep their recorded pose; without it the pose is
// read afresh from the transforms.
void Animator::bind(bool keepDefaults) {
    if (!sanitized_) {
        for (const std::string& problem : controller.sanitize(where())) log::error(problem);
        sanitized_ = true;
    }
    if (!keepDefaults) targets_.clear();
    // The masks are collected again below, as kept targets may now be driven by other tracks.
    for (Target& t : targets_) t.animated = 0;

    bindings_.assign(controller.states.size(), {});
    for (std::size_t s = 0; s < controller.states.size(); ++s) {
        for (const AnimationTrack& track : controller.states[s].clip.tracks) {
            Binding b;
            b.property = parseTrackProperty(track.property);
            // The key has the same form that channel() builds: property "Glow" on path "Arm"
            // becomes "Arm:Glow", and without a path just "Glow".
            if (b.property.target == TrackTarget::Channel)
                b.channelKey = track.path.empty() ? track.property : track.path + ":" + track.property;
            Transform* t = track.path.empty() ? &transform() : transform().find(track.path);
            if (!t) {
                warnOnce("path:" + track.path, where() + ": state '" + controller.states[s].name +
                                                   "' animates '" + track.path + "', which is not a child");
            } else {
                // One target per transform, shared by all tracks and states that drive it. Its
                // default pose is thus recorded once, and its mask is the union over all states.
                auto it = std::find_if(targets_.begin(), targets_.end(),
                                       [&](const Target& x) { return x.transform.get() == t; });
                if (it == targets_.end()) {
                    Target fresh;
                    fresh.transform = t;
                    fresh.root = t == &transform();
                    fresh.defaultPosition = t->localPosition();
                    fresh.defaultEuler = t->localEulerAngles();
                    fresh.defaultScale = t->localScale();
                    fresh.defaultActive = t->gameObject().activeSelf();
                    // A running copy of the angles. Poses change single axes in it and write the
                    // whole, because angles read back from a rotation can come out as a different
                    // but equivalent triple.
                    fresh.euler = fresh.defaultEuler;
                    targets_.push_back(fresh);
                    // push_back may have moved the vector's storage, so the old iterator cannot be
                    // used.
                    it = targets_.end() - 1;
                }
                b.target = static_cast<int>(it - targets_.begin());
                it->animated |= bitOf(b.property);
            }
            // Added even when the child was not found: bindings_[s][i] must belong to track i of
            // state s, as moveRoot and writePose index both together.
            bindings_[s].push_back(std::move(b));
        }
    }
    // Kept in the order of controller.parameters, so an index found here is valid there.
    paramHashes_.clear();
    for (const AnimatorParameter& p : controller.parameters) paramHashes_.push_back(stringToHash(p.name));
    resetParameters();
    bound_ = true;
    restartPending_ = false;
    enter(defaultStateIndex(), 0);
}

// Triggers start lowered whatever defaultBool says; only a Bool takes its default from it.
void Animator::resetParameters() {
    params_.assign(controller.parameters.size(), {});
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const AnimatorParameter& p = controller.parameters[i];
        params_[i].f = p.defaultFloat;
        params_[i].i = p.defaultInt;
        params_[i].b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    }
}

// A default name that matches no state falls back to the first state; -1 means the controller has
// no states, and advance then does nothing.
int Animator::defaultStateIndex() const {
    if (controller.states.empty()) return -1;
    const int named = controller.findState(controller.defaultState);
    return named >= 0 ? named : 0;
}

// Puts back only the axes that some state animates, so values set by other code on the remaining
// axes survive. Targets whose transform is gone are skipped.
void Animator::restoreDefaults() {
    for (Target& t : targets_) {
        Transform* tr = t.transform.get();
        if (!tr) continue;
        // With root motion the animator's own position and rotation are where the object has
        // travelled to, so they are not reset; its scale still is.
        const bool motion = t.root && applyRootMotion;
        Vec3 p = tr->localPosition(), s = tr->localScale();
        for (int a = 0; a < 3; ++a) {
            if (!motion && (t.animated & (kPosition << a))) p[a] = t.defaultPosition[a];
            if (!motion && (t.animated & (kEuler << a))) t.euler[a] = t.defaultEuler[a];
            if (t.animated & (kScale << a)) s[a] = t.defaultScale[a];
        }
        tr->setLocalPosition(p);
        tr->setLocalScale(s);
        if (!motion && (t.animated & (kEuler | kEuler << 1 | kEuler << 2))) tr->setLocalEulerAngles(t.euler);
    }
    // Activation last: it runs other components' callbacks.
    for (Target& t : targets_)
        if (Transform* tr = t.transform.get(); tr && (t.animated & kActive))
            tr->gameObject().setActive(t.defaultActive);
}

// The order matters: restoring relies on the masks of the old binding, which bind clears.
// bind(true) then keeps the recorded defaults instead of taking the present pose for them.
void Animator::rebind() {
    if (bound_) restoreDefaults();
    channels_.clear();
    bind(true);
}

// --- Parameters ---

int Animator::parameterIndex(std::string_view name, AnimatorParameterType type, const char* op) const {
    const int i = controller.findParameter(name);
    if (i < 0) {
        warnOnce("param:" + std::string(name), where() + ": " + op + " of parameter '" + std::string(name) +
                                                   "', which does not exist");
        return -1;
    }
    const AnimatorParameterType actual = controller.parameters[i].type;
    // The bool calls also accept a trigger, but setTrigger on a Bool is refused with a warning.
    const bool fits = actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
    if (!fits) {
        warnOnce("type:" + std::string(name), where() + ": " + op + " of parameter '" + std::string(name) +
                                                  "', which is a " + enumNames(actual).nameOf(static_cast<int>(actual)));
        return -1;
    }
    return i;
}

// Finds the name by hash, then leaves the type check and its warning to the overload above.
int Animator::parameterIndex(int id, AnimatorParameterType type, const char* op) const {
    for (std::size_t i = 0; i < paramHashes_.size(); ++i)
        if (paramHashes_[i] == id) return parameterIndex(controller.parameters[i].name, type, op);
    warnOnce("hash:" + std::to_string(id), where() + ": " + op + " of parameter hash " + std::to_string(id) +
                                               ", which matches no parameter");
    return -1;
}

// The flag stays raised across frames until a transition that tests it is taken, resetTrigger
// lowers it, or a disable or new binding clears it.
void Animator::setTrigger(std::string_view name) {
    ensureBound();
    if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "setTrigger"); i >= 0) params_[i].b = true;
}
void Animator::setTrigger(int id) {
    ensureBound();
    if (int i = parameterIndex(id, AnimatorParameterType::Trigger, "setTrigger"); i >= 0) params_[i].b = true;
}
void Animator::resetTrigger(std::string_view name) {
    ensureBound();
    if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0) params_[i].b = false;
}
void Animator::resetTrigger(int id) {
    ensureBound();
    if (int i = parameterIndex(id, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0) params_[i].b = false;
}
void Animator::setBool(std::string_view name, bool value) {
    ensureBound();
    if (int i = parameterIndex(name, AnimatorParameterType::Bool, "setBool"); i >= 0) params_[i].b = value;
}
void Animator::setBool(int id, bool value) {
    ensureBound();
    if (int i = parameterIndex(id, AnimatorParameterType::Bool, "setBool"); i >= 0) params_[i].b = value;
}
// Being const, the getters cannot bind. Before the values exist they answer with the controller's
// default, and for an unknown or mistyped name with false or 0.
bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Bool, "getBool");
    if (i < 0) return false;
    return i < static_cast<int>(params_.size()) ? params_[i].b : controller.parameters[i].defaultBool;
}
void Animator::setFloat(std::string_view name, float value) {
    ensureBound();
    if (int i = parameterIndex(name, AnimatorParameterType::Float, "setFloat"); i >= 0) params_[i].f = value;
}
void Animator::setFloat(int id, float value) {
    ensureBound();
    if (int i = parameterIndex(id, AnimatorParameterType::Float, "setFloat"); i >= 0) params_[i].f = value;
}
float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Float, "getFloat");
    if (i < 0) return 0;
    return i < static_cast<int>(params_.size()) ? params_[i].f : controller.parameters[i].defaultFloat;
}
void Animator::setInteger(std::string_view name, int value) {
    ensureBound();
    if (int i = parameterIndex(name, AnimatorParameterType::Int, "setInteger"); i >= 0) params_[i].i = value;
}
void Animator::setInteger(int id, int value) {
    ensureBound();
    if (int i = parameterIndex(id, AnimatorParameterType::Int, "setInteger"); i >= 0) params_[i].i = value;
}
int Animator::getInteger(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Int, "getInteger");
    if (i < 0) return 0;
    return i < static_cast<int>(params_.size()) ? params_[i].i : controller.parameters[i].defaultInt;
}
bool Animator::hasParameter(std::string_view name) const { return controller.findParameter(name) >= 0; }

// --- States ---

void Animator::enter(int state, double normalizedOffset) {
    current_ = state;
    // The offset is a fraction of the clip: 0.25 into a 2 s clip starts at 0.5 s.
    time_ = state >= 0 ? normalizedOffset * controller.states[state].clip.duration() : 0;
    // Makes the next fireEvents include its start time; otherwise an event at time 0 would be
    // missed.
    entered_ = true;
    // Changes even when the same state is entered again, so callers can notice a replay that
    // current_ would not show.
    ++version_;
}

void Animator::play(std::string_view state, float normalizedTime) {
    ensureBound();
    const int s = controller.findState(state);
    if (s < 0) {
        warnOnce("state:" + std::string(state), where() + ": play of state '" + std::string(state) +
                                                    "', which does not exist");
        return;
    }
    // A state chosen while the animator is disabled would otherwise be replaced by the default one
    // at the next advance.
    restartPending_ = false;
    // Negative and non-finite starts become 0. Values above 1 are kept: a looping clip wraps them,
    // another holds its end.
    enter(s, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
}

bool Animator::hasState(std::string_view state) const { return controller.findState(state) >= 0; }

bool Animator::validCurrent() const { return current_ >= 0 && current_ < static_cast<int>(controller.states.size()); }

bool Animator::isInState(std::string_view state) const {
    return validCurrent() && controller.states[current_].name == state;
}

// Returns a reference, so the case without a state needs a string that outlives the call.
const std::string& Animator::currentState() const {
    static const std::string none;
    return validCurrent() ? controller.states[current_].name : none;
}

// Not wrapped for loops: 3 s into a 2 s clip reads 1.5, one full pass and a half.
float Animator::normalizedTime() const {
    return validCurrent() ? static_cast<float>(time_ / controller.states[current_].clip.duration()) : 0.0f;
}

float Animator::stateTime() const { return static_cast<float>(time_); }

// A channel keeps its last written value after its state is left; only setController and rebind
// clear the values.
float Animator::channel(std::string_view property, std::string_view path, float fallback) const {
    std::string key = path.empty() ? std::string(property) : std::string(path) + ":" + std::string(property);
    auto it = channels_.find(key);
    return it == channels_.end() ? fallback : it->second;
}

// --- Transitions ---

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, so a transition without any passes at once. A condition on an
    // unknown parameter blocks its transition.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller.findParameter(c.parameter);
        if (i < 0) return false;
        const ParamValue& v = params_[i];
        const AnimatorParameterType type = controller.parameters[i].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            case ConditionMode::Greater: ok = number > c.threshold; break;
            case ConditionMode::Less: ok = number < c.threshold; break;
            // Equality works on the integer value, with the threshold rounded to the nearest whole
            // number: 2.6 compares as 3.
            case ConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case ConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Lowers every trigger named in the conditions, so one setTrigger does not drive the same
// transition twice. Called only once the transition is really taken; testing the conditions leaves
// triggers raised.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller.findParameter(c.parameter);
        if (i >= 0 && controller.parameters[i].type == AnimatorParameterType::Trigger) params_[i].b = false;
    }
}

bool Animator::transitionApplies(const AnimatorTransition& t) const {
    const std::string& name = controller.states[current_].name;
    // An any-state transition back to the state already playing needs canTransitionToSelf; without
    // that rule a condition that stays true would restart the state each frame.
    if (t.from == AnimatorTransition::kAnyState) return t.canTransitionToSelf || t.to != name;
    return t.from == name;
}

int Animator::pickConditionTransition() const {
    // Any-state transitions first, then the current state's own, each in list order.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < controller.transitions.size(); ++i) {
            const AnimatorTransition& t = controller.transitions[i];
            // Exit-time transitions depend on the clock and are left to pickExitTransition. Pass 0
            // keeps the any-state entries, pass 1 the others.
            if (t.hasExitTime || (t.from == AnimatorTransition::kAnyState) != (pass == 0)) continue;
            if (transitionApplies(t) && conditionsHold(t)) return static_cast<int>(i);
        }
    return -1;
}

// Finds the transition whose exit point comes earliest between from and to, and stores that moment
// in at. When none is due it returns -1 and leaves at alone.
int Animator::pickExitTransition(double from, double to, double& at) const {
    const AnimationClip& clip = controller.states[current_].clip;
    const double len = clip.duration();
    int best = -1;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < controller.transitions.size(); ++i) {
            const AnimatorTransition& t = controller.transitions[i];
            if (!t.hasExitTime || (t.from == AnimatorTransition::kAnyState) != (pass == 0)) continue;
            if (!transitionApplies(t) || !conditionsHold(t)) continue;
            double when;
            if (clip.loop && t.exitTime < 1) {
                // Looping with an exit point inside the clip: once per loop, when passed.
                const double k = std::floor(from / len - t.exitTime) + 1;
                // k is the first loop whose exit point lies strictly after from. With a 2 s clip
                // and exitTime 0.75, from 1.0 gives k = 0 and 1.5 s, while from 1.5 gives k = 1
                // and 3.5 s, so a point already reached is not taken twice.
                when = (k + t.exitTime) * len;
                if (when > to) continue;
            } else {
                // Once the exit point is reached the transition may fire at any later pass.
                const double exitAt = t.exitTime * len;
                if (to < exitAt) continue;
                // If the conditions became true only after the exit point, the transition fires at
                // the start of this pass, not back in time.
                when = std::max(from, exitAt);
            }
            // The strict comparison lets the earlier candidate win a tie, so any-state transitions
            // and list order take precedence.
            if (best < 0 || when < at) {
                best = static_cast<int>(i);
                at = when;
            }
        }
    return best;
}

// --- Events ---

void Animator::onEvent(std::string function, EventHandler handler) {
    // Without an owner the handler stays until removeEventHandlers is called for its function
    // name.
    handlers_.push_back({std::move(function), nullptr, std::move(handler)});
}

void Animator::onEvent(std::string function, const Object& owner, EventHandler handler) {
    // The handler holds the owner's liveness record and not the owner, so deliver can still ask
    // whether it is alive after it has gone.
    handlers_.push_back({std::move(function), owner.liveness(), std::move(handler)});
}

void Animator::removeEventHandlers(std::string_view function) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.function == function; });
}

void Animator::deliver(const AnimationEvent& e) {
    // A handler may add or remove handlers: call from a snapshot.
    const std::vector<Handler> snapshot = handlers_;
    bool heard = false;
    for (const Handler& h : snapshot) {
        // Checked just before each call, since an earlier handler in the snapshot may have
        // destroyed this one's owner.
        if (h.function != e.function || (h.owner && !h.owner->alive)) continue;
        heard = true;
        h.fn(e);
    }
    if (!heard)
        warnOnce("event:" + e.function, where() + ": animation event '" + e.function + "' has no handler");
}

// Fires the events in the window after from up to and including to. Leaving out from keeps an
// event on the border of two passes from firing twice; right after an entry from is included.
void Animator::fireEvents(double from, double to) {
    const AnimationClip& clip = controller.states[current_].clip;
    const bool inclusive = entered_;
    entered_ = false;
    // Time running backwards fires nothing. entered_ is lowered before this return, so the
    // inclusive start is used up by the first pass either way.
    if (clip.events.empty() || to < from) return;
    const double len = clip.duration();
    const std::uint64_t version = version_;
    auto inWindow = [&](double t) { return (t > from || (inclusive && t == from)) && t <= to; };

    // Copies: a handler may replace the controller.
    const std::vector<AnimationEvent> events = clip.events;
    // Each loop is visited in turn with the events shifted by its start. In a 2 s loop with an
    // event at 0.5, going from 1.8 to 4.6 visits loops 0 to 2 and fires at 2.5 and 4.5.
    const double firstCycle = clip.loop ? std::floor(from / len) : 0;
    const double lastCycle = clip.loop ? std::floor(to / len) : 0;
    for (double c = firstCycle; c <= lastCycle && c - firstCycle < kMaxCycles; ++c) {
        for (const AnimationEvent& e : events) {
            if (!inWindow(c * len + e.time)) continue;
            deliver(e);
            // Once a handler has entered a state or disabled the animator, the remaining events
            // belong to a state no longer playing and are dropped.
            if (version != version_ || !isActiveAndEnabled()) return;
        }
    }
}

// --- Pose ---

double Animator::clipTime(double time) const {
    const AnimationClip& clip = controller.states[current_].clip;
    const double len = clip.duration();
    // A clip that does not loop holds its end, though time_ itself runs on.
    if (!clip.loop) return std::min(time, len);
    const double wrapped = std::fmod(time, len);
    // fmod keeps the sign of time, so -0.5 in a 2 s loop must be shifted to 1.5.
    return wrapped < 0 ? wrapped + len : wrapped;
}

// Applies the change of the root's position and rotation tracks between two times as a relative
// motion, where writePose would set absolute values. Does nothing when time stands still or runs
// backwards.
void Animator::moveRoot(double from, double to) {
    if (!applyRootMotion || to <= from) return;
    const AnimatorState& state = controller.states[current_];
    const double len = state.clip.duration();
    Vec3 move(0), turn(0);
    bool any = false;
    for (std::size_t i = 0; i < state.clip.tracks.size(); ++i) {
        const Binding& b = bindings_[current_][i];
        if (b.target < 0 || !targets_[b.target].root) continue;
        if (b.property.target != TrackTarget::Position && b.property.target != TrackTarget::Euler) continue;
        const AnimationTrack& track = state.clip.tracks[i];
        double delta = track.evaluate(static_cast<float>(clipTime(to))) -
                       track.evaluate(static_cast<float>(clipTime(from)));
        if (state.clip.loop) {
            // Each wrap adds one whole pass of the clip's motion.
            const double wraps = std::floor(to / len) - std::floor(from / len);
            // A 2 s loop moving x from 0 to 4, taken from 1.5 to 2.5, gives 1 - 3 = -2 from the
            // samples; one wrap adds 4, so the object moves on by 2.
            delta += wraps * (track.evaluate(static_cast<float>(len)) - track.evaluate(0));
        }
        (b.property.target == TrackTarget::Position ? move : turn)[b.property.axis] += static_cast<float>(delta);
        any = true;
    }
    if (!any) return;
    // The step is taken along the object's own axes before it turns, so it follows the heading
    // from the start of the pass.
    transform().translate(move, Space::Self);
    transform().rotate(turn, Space::Self);
}

// Works in two phases: all tracks are sampled into a buffer per target, then each transform is
// written once with its axes together. Axes without a track in this state keep their present
// value.
void Animator::writePose() {
    if (current_ < 0) return;
    const AnimatorState& state = controller.states[current_];
    const float t = static_cast<float>(clipTime(time_));

    // Taken out while in use: the activations at the end run callbacks, and one
    // that comes back here finds no buffer and makes its own.
    std::vector<PendingPose> pending = std::move(pending_);
    pending.assign(targets_.size(), PendingPose{});
    for (std::size_t i = 0; i < state.clip.tracks.size(); ++i) {
        const Binding& b = bindings_[current_][i];
        const AnimationTrack& track = state.clip.tracks[i];
        const float v = track.evaluate(t);
        if (b.property.target == TrackTarget::Channel) {
            // A channel value is stored for channel() even when its child was not found; only the
            // property writer needs an object.
            channels_[b.channelKey] = v;
            if (b.target >= 0 && system_)
                if (Transform* tr = targets_[b.target].transform.get())
                    system_->writeProperty(tr->gameObject(), track.property, v);
            continue;
        }
        if (b.target < 0) continue;
        const Target& target = targets_[b.target];
        const bool motion = target.root && applyRootMotion;
        PendingPose& p = pending[b.target];
        switch (b.property.target) {
            case TrackTarget::Position:
                // moveRoot has already applied this track as a relative motion; setting it here
                // would pull the root back to the clip's own coordinates.
                if (motion) break;
                p.position[b.property.axis] = v;
                p.mask |= kPosition << b.property.axis;
                break;
            case TrackTarget::Euler:
                if (motion) break;
                p.euler[b.property.axis] = v;
                p.mask |= kEuler << b.property.axis;
                break;
            case TrackTarget::Scale:
                p.scale[b.property.axis] = v;
                p.mask |= kScale << b.property.axis;
                break;
            // The flag is kept apart from mask, so a target that is only switched on or off gets
            // no transform write.
            case TrackTarget::Active: p.active = v > 0.5f ? 1 : 0; break;
            default: break;
        }
    }
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Target& target = targets_[i];
        Transform* tr = target.transform.get();
        const PendingPose& p = pending[i];
        if (!tr || p.mask == 0) continue;
        // The present values are the starting point, so an axis moved by a tween or other code is
        // preserved unless this state drives it.
        Vec3 pos = tr->localPosition(), scale = tr->localScale();
        bool turned = false;
        for (int a = 0; a < 3; ++a) {
            if (p.mask & (kPosition << a)) pos[a] = p.position[a];
            if (p.mask & (kScale << a)) scale[a] = p.scale[a];
            if (p.mask & (kEuler << a)) {
                target.euler[a] = p.euler[a];
                turned = true;
            }
        }
        tr->setLocalPosition(pos);
        tr->setLocalScale(scale);
        if (turned) tr->setLocalEulerAngles(target.euler);
    }
    // Activation last: it runs callbacks that may touch the pose.
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (Transform* tr = targets_[i].transform.get(); tr && pending[i].active >= 0)
            tr->gameObject().setActive(pending[i].active == 1);
    // Handed back so that the next pass can reuse the memory.
    pending_ = std::move(pending);
}

// --- The pass ---

void Animator::advance(float dt) {
    ensureBound();
    // Carries out the restart noted by onDisable, before any transition is considered, so
    // transitions start out from the default state.
    if (restartPending_) {
        restartPending_ = false;
        enter(defaultStateIndex(), 0);
    }
    if (current_ < 0) return;
    // Written as a negated comparison so that NaN is caught too. With dt at 0 the pass still takes
    // transitions and writes the pose.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    // Taken at most once per advance and before the clock moves, so the state entered here
    // receives the whole of dt.
    if (const int t = pickConditionTransition(); t >= 0) {
        const AnimatorTransition& tr = controller.transitions[t];
        consumeTriggers(tr);
        enter(controller.findState(tr.to), tr.offset);
    }

    // Seconds of real step time still to spend; each exit transition passes the rest on to the
    // next state.
    double remaining = dt;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        const AnimatorState& state = controller.states[current_];
        const double rate = static_cast<double>(speed) * state.speed;
        const double from = time_;
        const double to = from + remaining * rate;
        double at = to;
        const int exit = pickExitTransition(from, to, at);
        // The state plays only up to its exit point, so motion and events beyond it do not happen.
        const double end = exit >= 0 ? at : to;
        // Motion and clock are brought up to date before the events, so a handler sees the root
        // and the time of this pass.
        moveRoot(from, end);
        time_ = end;
        const std::uint64_t version = version_;
        fireEvents(from, end);
        // A handler disabled the animator, so no pose is written after that.
        if (!isActiveAndEnabled()) return;
        if (version != version_) break;  // a handler played another state
        if (exit < 0) break;
        // Converts clip time back to step time, as the next state may run at another speed. With
        // dt 0.5, rate 2 and an exit at 0.6, to is 1.0 and (1.0 - 0.6) / 2 = 0.2 s remain. A rate
        // of 0 would divide by zero.
        remaining = rate > 0 ? (to - end) / rate : 0;
        const AnimatorTransition& tr = controller.transitions[exit];
        consumeTriggers(tr);
        enter(controller.findState(tr.to), tr.offset);
    }
    // Written once, after all hops, so states merely passed through in this step never show.
    writePose();
}

}  // namespace eng
