#pragma once
// Base of everything a reference can point at. An object that something
// refers to carries a shared liveness flag, so a Ref can tell that its target
// was destroyed even after the memory is gone. The flag is made when the first
// Ref (or other holder) asks for it: most parts of a scene are never referred
// to and so carry no heap block for it.
#include <cstdint>
#include <memory>

namespace eng {

struct Liveness {
    bool alive = true;
};

class Object {
public:
    Object();
    // A copy is a new object with its own identity and liveness.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool alive() const { return !(id_ & kDead); }
    std::uint64_t instanceId() const { return id_ & ~kDead; }
    // The shared flag, made on first use; it reads false once the object is destroyed.
    const std::shared_ptr<Liveness>& liveness() const;

protected:
    void markDead() {
        id_ |= kDead;
        if (life_) life_->alive = false;
    }
    friend class World;

private:
    static constexpr std::uint64_t kDead = std::uint64_t{1} << 63;  // top bit of id_: destroyed
    mutable std::shared_ptr<Liveness> life_;  // null until something asks for it
    std::uint64_t id_;
};

// A reference to an object or component that reads empty once the target is
// destroyed. Copyable; comparing two Refs compares their targets.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->liveness() : nullptr;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace eng
