#pragma once
// Reads designer fields from JSON through a component's or record's reflect().
// Every value is checked against its kind (and editor range); keys that name no
// field are errors. Failures throw ContentFailure with the value's JSON pointer.
//
// Loading runs in two passes over the same JSON: Values fills every field but
// references (and sizes arrays); References, once the whole file's tree exists,
// resolves reference paths through a ReferenceResolver.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Json.h"

#include "engine/core/Reflect.h"

namespace eng {

class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Points `ref` at what `value` names, or throws ContentFailure at `pointer`.
    virtual void resolve(const nlohmann::json& value, const std::string& pointer, RefAccess& ref) = 0;
};

class FieldReader final : public Reflector {
public:
    enum class Pass { Values, References };

    FieldReader(Pass pass, ReferenceResolver* resolver) : pass_(pass), resolver_(resolver) {}

    // Reads the fields that `visit` lists from the JSON object `fields`, found at
    // `pointer`. `what` names the owner in messages ("BoxCollider"); keys in
    // `reserved` belong to the caller and are not fields: a field of the same
    // name (CakeDistribution's `type`) keeps its default.
    void read(const nlohmann::json& fields, const std::string& pointer, const std::string& what,
              const std::function<void(Reflector&)>& visit, std::initializer_list<std::string_view> reserved = {});

    void value(const char* name, int& v, const FieldRange& range) override;
    void value(const char* name, float& v, const FieldRange& range) override;
    void value(const char* name, bool& v) override;
    void value(const char* name, std::string& v) override;
    void value(const char* name, Vec2& v) override;
    void value(const char* name, Vec3& v) override;
    void value(const char* name, Vec4& v) override;
    void value(const char* name, Quat& v) override;
    void value(const char* name, Color& v) override;
    void value(const char* name, AnimationCurve& v) override;
    void value(const char* name, Gradient& v) override;
    void enumValue(const char* name, int& v, const EnumNames& names) override;
    void reference(const char* name, RefAccess& ref) override;
    void array(const char* name, ArrayAccess& items) override;
    void record(const char* name, RecordAccess& fields) override;
    void rangedValue(const char* name, Vec3& v, const FieldRange& range) override;

private:
    // Scopes live only while the call that opened them runs, so they point at
    // the caller's pointer text and reserved keys instead of copying them.
    struct Scope {
        const nlohmann::json* json;
        const std::string* pointer;  // of the object, or of the array an element is in
        bool element;                // an array element: every field name means the element itself
        std::size_t index;           // the element's place in its array
        std::size_t firstFound;      // where this scope's entries in found_ begin
        std::initializer_list<std::string_view> reserved;  // the caller's keys: never read as fields
    };

    // The JSON for field `name` in the current scope, or null when absent
    // (absent fields keep their defaults). Its pointer is at() until the next lookup.
    const nlohmann::json* lookup(const char* name);
    // The value to convert in the Values pass; null when absent or in the References pass.
    const nlohmann::json* valueFor(const char* name);
    // The JSON pointer of the value looked up last, made on first need (messages and nested scopes).
    const std::string& at();
    void readScope(const nlohmann::json& object, const std::string& pointer, const std::string& what,
                   const std::function<void(Reflector&)>& visit, std::initializer_list<std::string_view> reserved);
    [[noreturn]] void fail(const std::string& message);

    Pass pass_;
    ReferenceResolver* resolver_;
    std::vector<Scope> scopes_;
    // The values the fields found, every open scope's after its parent's: a key
    // whose value is not here names no field.
    std::vector<const nlohmann::json*> found_;
    const char* atName_ = nullptr;  // the field looked up last; null: the scope's own value
    bool atMade_ = false;
    std::string at_;
};

// --- Value conversions, shared with overrides and tests ---
// Each throws ContentFailure(pointer, "expected …") on a mismatch.
std::string describeJsonValue(const nlohmann::json& j);  // "a string", "2.5", "an array of 2"
float readNumber(const nlohmann::json& j, const std::string& pointer);
Color readColor(const nlohmann::json& j, const std::string& pointer);
AnimationCurve readCurve(const nlohmann::json& j, const std::string& pointer);
Gradient readGradient(const nlohmann::json& j, const std::string& pointer);

}  // namespace eng
