#pragma once
// Writes designer fields to JSON through reflect(), in the loader's format, so
// what describe() prints can be loaded back. Numbers are rounded to 1e-4 so
// Euler angles and colours read back to the same text.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Json.h"

#include "engine/core/Reflect.h"

namespace eng {

class FieldWriter final : public Reflector {
public:
    // Turns a reference's target into its JSON form (path, {"template": …}, null…).
    using ReferenceNamer = std::function<nlohmann::json(const RefAccess&)>;

    explicit FieldWriter(ReferenceNamer namer) : namer_(std::move(namer)) {}

    // Writes the fields `visit` lists into `out` (a JSON object).
    void write(nlohmann::json& out, const std::function<void(Reflector&)>& visit);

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

private:
    void put(const char* name, nlohmann::json value);

    ReferenceNamer namer_;
    std::vector<nlohmann::json*> out_;  // current object, or the array element being written
    std::vector<bool> element_;
};

// 1e-4 rounding used by describe(); -0 prints as 0.
double roundedNumber(float v);
nlohmann::json colorJson(const Color& c);

}  // namespace eng
