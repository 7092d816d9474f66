/*
 * Turns reflected fields into JSON values, each handed to put(), which stores it in the innermost
 * open target. Two stacks, pushed and popped together, hold that target and whether it is an array
 * element or an object. Arrays and records build their JSON in a local value and hand it to put()
 * only after their own scope is closed, so it lands in the parent.
 */
#include "engine/content/FieldWriter.h"

#include <cmath>

namespace eng {

using nlohmann::json;

double roundedNumber(float v) {
    if (!std::isfinite(v)) return v;
    const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    // -0.00004 scales to -0.4 and rounds to -0, which equals 0 and is replaced by plain 0.0.
    return r == 0 ? 0.0 : r;
}

json colorJson(const Color& c) {
    return json::array({roundedNumber(c.r), roundedNumber(c.g), roundedNumber(c.b), roundedNumber(c.a)});
}

namespace {

json tangentJson(float t) {
    // JSON has no number for infinity, so an infinite tangent is kept as a string with its sign.
    if (std::isinf(t)) return t > 0 ? "inf" : "-inf";
    return roundedNumber(t);
}

template <int N>
json vectorJson(const glm::vec<N, float>& v) {
    json out = json::array();
    for (int i = 0; i < N; ++i) out.push_back(roundedNumber(v[i]));
    return out;
}

}  // namespace

void FieldWriter::write(json& out, const std::function<void(Reflector&)>& visit) {
    // An existing object keeps its other keys; anything else, such as null, is replaced by an
    // empty object.
    if (!out.is_object()) out = json::object();
    out_.push_back(&out);
    element_.push_back(false);
    visit(*this);
    out_.pop_back();
    element_.pop_back();
}

void FieldWriter::put(const char* name, json value) {
    // An element has no key of its own, so the name is ignored and the value becomes the whole
    // element.
    if (element_.back())
        *out_.back() = std::move(value);
    else
        (*out_.back())[name] = std::move(value);
}

void FieldWriter::value(const char* name, int& v, const FieldRange&) { put(name, v); }
void FieldWriter::value(const char* name, float& v, const FieldRange&) { put(name, roundedNumber(v)); }
void FieldWriter::value(const char* name, bool& v) { put(name, v); }
void FieldWriter::value(const char* name, std::string& v) { put(name, v); }
void FieldWriter::value(const char* name, Vec2& v) { put(name, vectorJson<2>(v)); }
void FieldWriter::value(const char* name, Vec3& v) { put(name, vectorJson<3>(v)); }
void FieldWriter::value(const char* name, Vec4& v) { put(name, vectorJson<4>(v)); }
void FieldWriter::value(const char* name, Quat& v) { put(name, vectorJson<3>(math::toEuler(v))); }
void FieldWriter::value(const char* name, Color& v) { put(name, colorJson(v)); }

void FieldWriter::value(const char* name, AnimationCurve& v) {
    json keys = json::array();
    for (const CurveKey& k : v.keys())
        keys.push_back(
            {roundedNumber(k.time), roundedNumber(k.value), tangentJson(k.inTangent), tangentJson(k.outTangent)});
    put(name, json{{"keys", keys}});
}

void FieldWriter::value(const char* name, Gradient& v) {
    json colors = json::array(), alphas = json::array();
    for (const GradientColorKey& k : v.colorKeys())
        colors.push_back({roundedNumber(k.time),
                          json::array({roundedNumber(k.color.r), roundedNumber(k.color.g), roundedNumber(k.color.b)})});
    for (const GradientAlphaKey& k : v.alphaKeys()) alphas.push_back({roundedNumber(k.time), roundedNumber(k.alpha)});
    put(name,
        json{{"colors", colors}, {"alphas", alphas}, {"mode", v.mode() == GradientMode::Fixed ? "Fixed" : "Blend"}});
}

void FieldWriter::enumValue(const char* name, int& v, const EnumNames& names) {
    // A number that has no name is written as it is, so the value is not lost.
    if (const char* n = names.nameOf(v))
        put(name, n);
    else
        put(name, v);
}

void FieldWriter::reference(const char* name, RefAccess& ref) { put(name, namer_ ? namer_(ref) : json()); }

void FieldWriter::array(const char* name, ArrayAccess& items) {
    json out = json::array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        json element;
        // The element is its own target while it is reflected; a record inside it pushes an object
        // scope, so its names become keys again.
        out_.push_back(&element);
        element_.push_back(true);
        items.element(i, *this);
        out_.pop_back();
        element_.pop_back();
        out.push_back(std::move(element));
    }
    put(name, std::move(out));
}

void FieldWriter::record(const char* name, RecordAccess& fields) {
    json out = json::object();
    write(out, [&](Reflector& r) { fields.fields(r); });
    put(name, std::move(out));
}

}  // namespace eng
