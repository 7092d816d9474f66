#pragma once
// Designer-set fields. Each component or record lists its fields once:
//
//   void reflect(eng::Reflector& r) override {
//       r.field("ForwordSpeed", ForwordSpeed, {0, 10});
//       r.field("Target", Target);          // eng::Ref<Transform>
//       r.field("Parts", Parts);            // std::vector<Record> with its own reflect()
//   }
//
// One visitor serves the content loader, clone re-pointing and diagnostics.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"

namespace eng {

class GameObject;
class Reflector;

// Editor range of a number field; the loader refuses values outside it. A
// vector field's range holds for each of its components.
struct FieldRange {
    float min = 0, max = 0;
    bool set = false;
    bool aboveMin = false;  // min itself is refused: sizes and scales must be above 0
    FieldRange() = default;
    FieldRange(float lo, float hi) : min(lo), max(hi), set(true) {}
    // Above `lo`, up to `hi`.
    static FieldRange above(float lo, float hi = 3.4028235e38f) {
        FieldRange r(lo, hi);
        r.aboveMin = true;
        return r;
    }
    bool holds(float v) const { return !set || ((aboveMin ? v > min : v >= min) && v <= max); }
};

// Names of an enum's values, as written in content files.
struct EnumNames {
    std::vector<std::pair<std::string, int>> entries;
    const char* nameOf(int value) const;
    std::optional<int> valueOf(std::string_view name) const;
    std::string list() const;  // "Good, Bad" for messages
};

// Declares the names of an enum whose values run 0, 1, 2…:
//   enum class ObjectType { Good, Bad };
//   SL_ENUM_NAMES(ObjectType, "Good", "Bad")
#define SL_ENUM_NAMES(Enum, ...)                                          \
    inline const ::eng::EnumNames& enumNames(Enum) {                      \
        static const ::eng::EnumNames names = ::eng::sequentialNames({__VA_ARGS__}); \
        return names;                                                     \
    }
EnumNames sequentialNames(std::initializer_list<const char*> names);

struct RefAccess {
    virtual ~RefAccess() = default;
    virtual Object* get() const = 0;
    virtual bool set(Object* target) = 0;            // false when the target has the wrong type
    virtual Object* pick(GameObject& on) const = 0;  // what this field takes from that object
    virtual const char* expected() const = 0;        // type name for messages
};

struct ArrayAccess {
    virtual ~ArrayAccess() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual void element(std::size_t i, Reflector& r) = 0;  // visits element i as field "[i]"
};

struct RecordAccess {
    virtual ~RecordAccess() = default;
    virtual void fields(Reflector& r) = 0;
};

template <class T>
concept Reflectable = requires(T& t, Reflector& r) { t.reflect(r); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// Defined in GameObject.h: what a reference field of type T takes from an object.
template <class T>
Object* pickTarget(GameObject& on);
template <class T>
const char* refTypeName();

class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void value(const char* name, int& v, const FieldRange& range) = 0;
    virtual void value(const char* name, float& v, const FieldRange& range) = 0;
    virtual void value(const char* name, bool& v) = 0;
    virtual void value(const char* name, std::string& v) = 0;
    virtual void value(const char* name, Vec2& v) = 0;
    virtual void value(const char* name, Vec3& v) = 0;
    virtual void value(const char* name, Vec4& v) = 0;
    virtual void value(const char* name, Quat& v) = 0;  // written as Euler degrees
    virtual void value(const char* name, Color& v) = 0;
    virtual void value(const char* name, AnimationCurve& v) = 0;
    virtual void value(const char* name, Gradient& v) = 0;
    virtual void enumValue(const char* name, int& v, const EnumNames& names) = 0;
    virtual void reference(const char* name, RefAccess& ref) = 0;
    virtual void array(const char* name, ArrayAccess& items) = 0;
    virtual void record(const char* name, RecordAccess& fields) = 0;
    // A vector whose every component must lie in `range` (sizes, scales). Only
    // the content reader checks it; every other visitor sees a plain vector.
    virtual void rangedValue(const char* name, Vec3& v, const FieldRange& range) {
        (void)range;
        value(name, v);
    }

    template <class T>
    void field(const char* name, T& v, FieldRange range = {});
};

// A visitor that ignores every field, walking into arrays and records: derive
// from it and override only the kinds you look at (references, usually).
class FieldWalker : public Reflector {
public:
    void value(const char*, int&, const FieldRange&) override {}
    void value(const char*, float&, const FieldRange&) override {}
    void value(const char*, bool&) override {}
    void value(const char*, std::string&) override {}
    void value(const char*, Vec2&) override {}
    void value(const char*, Vec3&) override {}
    void value(const char*, Vec4&) override {}
    void value(const char*, Quat&) override {}
    void value(const char*, Color&) override {}
    void value(const char*, AnimationCurve&) override {}
    void value(const char*, Gradient&) override {}
    void enumValue(const char*, int&, const EnumNames&) override {}
    void reference(const char*, RefAccess&) override {}
    void array(const char*, ArrayAccess& items) override {
        for (std::size_t i = 0; i < items.size(); ++i) items.element(i, *this);
    }
    void record(const char*, RecordAccess& fields) override { fields.fields(*this); }
};

namespace detail {

template <class T>
struct RefAccessImpl final : RefAccess {
    Ref<T>& ref;
    explicit RefAccessImpl(Ref<T>& r) : ref(r) {}
    Object* get() const override { return ref.get(); }
    bool set(Object* target) override {
        if (!target) {
            ref.reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        ref.reset(typed);
        return true;
    }
    Object* pick(GameObject& on) const override { return pickTarget<T>(on); }
    const char* expected() const override { return refTypeName<T>(); }
};

template <class T>
struct ArrayAccessImpl final : ArrayAccess {
    std::vector<T>& items;
    explicit ArrayAccessImpl(std::vector<T>& v) : items(v) {}
    std::size_t size() const override { return items.size(); }
    void resize(std::size_t n) override { items.resize(n); }
    void element(std::size_t i, Reflector& r) override;
};

template <class T>
struct RecordAccessImpl final : RecordAccess {
    T& record;
    explicit RecordAccessImpl(T& t) : record(t) {}
    void fields(Reflector& r) override { record.reflect(r); }
};

}  // namespace detail

template <class T>
void Reflector::field(const char* name, T& v, FieldRange range) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
        value(name, v, range);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (range.set) rangedValue(name, v, range);
        else value(name, v);
    } else if constexpr (std::is_enum_v<T>) {
        int raw = static_cast<int>(v);
        enumValue(name, raw, enumNames(v));
        v = static_cast<T>(raw);
    } else if constexpr (IsRef<T>::value) {
        detail::RefAccessImpl<typename IsRef<T>::Target> access(v);
        reference(name, access);
    } else if constexpr (IsVector<T>::value) {
        detail::ArrayAccessImpl<typename IsVector<T>::Element> access(v);
        array(name, access);
    } else if constexpr (Reflectable<T>) {
        detail::RecordAccessImpl<T> access(v);
        record(name, access);
    } else {
        value(name, v);
    }
}

template <class T>
void detail::ArrayAccessImpl<T>::element(std::size_t i, Reflector& r) {
    if constexpr (std::is_same_v<T, bool>) {
        bool b = items[i];  // std::vector<bool> hands out proxies
        r.field("[]", b);
        items[i] = b;
    } else {
        r.field("[]", items[i]);
    }
}

}  // namespace eng
