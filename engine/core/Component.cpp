/*
 * Connects a component to its owner and, through the owner, to the World, whose routine and invoke
 * schedulers receive the component itself as the key for stopping or cancelling work. Calls that
 * go through world(), tag() or name() need an attached component, since owner_ is null until
 * attachment. That rules them out in a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

World& Component::world() const { return owner_->world(); }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::compareTag(const std::string& t) const { return owner_->tag == t; }
const std::string& Component::name() const { return owner_->name; }

// Testing owner_ before using it makes an unattached component read as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored first, so the World already sees the new state when told; an unattached
    // component just keeps the flag.
    if (owner_) owner_->world().componentEnabledChanged(*this, on);
}

const char* Component::typeName() const { return typeNameOf(typeid(*this)); }

RoutineHandle Component::startRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        log::error(std::string("cannot start a timed sequence on ") + typeName() + " of '" +
                   (owner_ ? owner_->name : std::string("?")) + "': the object is inactive");
        return {};
    }
    return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { world().routines().stop(handle); }
void Component::stopAllRoutines() { world().routines().stopAllOf(*this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
    // Rate -1 means once: runDue retires a call with a negative rate.
    world().invokes().add(*this, name, delay, -1, std::move(fn));
}
void Component::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    // A rate of 0 still repeats, because runDue advances the due time by at least 1e-4.
    world().invokes().add(*this, name, delay, rate, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) { world().invokes().cancel(*this, name); }
void Component::cancelInvoke() { world().invokes().cancelAll(*this); }
bool Component::isInvoking(const std::string& name) const { return world().invokes().pending(*this, name); }

}  // namespace eng
