#pragma once
// Base of everything a reference can point at. Each object carries a shared
// liveness flag, so a Ref can tell that its target was destroyed even after
// the memory is gone.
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

    bool alive() const { return life_->alive; }
    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
    void markDead() { life_->alive = false; }
    friend class World;

private:
    std::shared_ptr<Liveness> life_;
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
