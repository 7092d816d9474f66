/*
 * Fills reflected fields from JSON and reports faults with a pointer to the offending value. A
 * visit calls the reader back once per field, and each callback looks its name up in the innermost
 * scope; records and array elements push scopes of their own. The Values pass converts and stores
 * values, then refuses keys that no field asked for. The References pass runs the same visit but
 * only hands references to the resolver, and it relies on the Values pass having sized the arrays.
 * A field whose key is absent keeps the value it had.
 */
#include "engine/content/FieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/content/ContentError.h"
#include "engine/content/NameSuggestion.h"

namespace eng {

using nlohmann::json;

namespace {

// Records can hold arrays of themselves; a hostile file must not run the stack out.
constexpr std::size_t kMaxDepth = 128;

// Goes through float so that the shortest text comes out: a float 0.1 widened to double prints as
// "0.1", not "0.10000000149011612".
std::string shortNumber(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// "0 to 10", "above 0", "above 0 up to 1e+06": the range as a message gives it.
std::string rangeText(const FieldRange& range) {
    if (!range.aboveMin) return shortNumber(range.min) + " to " + shortNumber(range.max);
    std::string text = "above " + shortNumber(range.min);
    // A maximum equal to the largest float counts as no upper limit, so the text ends after the
    // minimum.
    if (range.max < std::numeric_limits<float>::max()) text += " up to " + shortNumber(range.max);
    return text;
}

// Never returns, so callers may use the value after the check without an else branch.
[[noreturn]] void failAt(const std::string& pointer, const std::string& expected, const json& got) {
    throw ContentFailure(pointer, "expected " + expected + ", got " + describeJsonValue(got));
}

// Gives -1 for a character that is no hex digit; callers must test for it before combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one channel per pair of digits after the '#'. "#ff8000" has 7 characters, so the loop runs
// for i = 0 to 2 and gives 255/255 = 1, 128/255 = about 0.502 and 0, while alpha keeps its default
// of 1. With 9 characters a fourth pair replaces that alpha.
std::optional<Color> parseHexColor(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channel[0], channel[1], channel[2], channel[3]);
}

// A finite number that fits a float, read without a pointer: the common case
// costs no message text. False sends the caller to the checked path.
bool finiteFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Written even when the result is false, so callers must not use it then. Both forms are
    // tested because 1e39 is finite as a double but not as a float.
    out = static_cast<float>(d);
    return std::isfinite(d) && std::isfinite(out);
}

// An element that finiteFloat refuses is read again by readNumber, which applies the same tests
// and therefore throws, this time with the element's own pointer.
template <int N>
glm::vec<N, float> readVector(const json& j, const std::string& pointer, const char* expected) {
    if (!j.is_array() || j.size() != N) failAt(pointer, expected, j);
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i)
        if (!finiteFloat(j[i], out[i]))
            out[i] = readNumber(j[i], appendPointer(pointer, static_cast<std::size_t>(i)));  // throws
    return out;
}

// readVector and readColor for a value whose pointer is made only when it is wrong.
template <int N, class Pointer>
glm::vec<N, float> readVectorAt(const json& j, Pointer&& pointer, const char* expected) {
    // A wrong size or a bad element drops the partial result and goes to readVector, which repeats
    // the work and throws with full text. Only then is pointer() called.
    glm::vec<N, float> out;
    if (j.is_array() && j.size() == N) {
        int i = 0;
        while (i < N && finiteFloat(j[i], out[i])) ++i;
        if (i == N) return out;
    }
    return readVector<N>(j, pointer(), expected);
}

// JSON has no infinite numbers, so infinity is spelled as a string, and it has to be handled
// before readNumber, which refuses anything not finite. Any other string gets the message about
// tangents.
float readTangent(const json& j, const std::string& pointer) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "inf" || s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-inf" || s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    if (!j.is_number()) failAt(pointer, "a tangent: a number, \"inf\" or \"-inf\"", j);
    return readNumber(j, pointer);
}

// Both ends are allowed: 0 and 1 are valid times.
float readKeyTime(const json& j, const std::string& pointer) {
    const float t = readNumber(j, pointer);
    if (t < 0 || t > 1) throw ContentFailure(pointer, "a gradient key time runs from 0 to 1, got " + shortNumber(t));
    return t;
}

}  // namespace

// --- Value conversions ---

std::string describeJsonValue(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            std::string s = j.get<std::string>();
            // Strings of up to 32 bytes are shown whole; longer ones are cut to 29 plus three
            // dots, which makes 32 again.
            if (s.size() > 32) s = s.substr(0, 29) + "...";
            return "the string \"" + s + "\"";
        }
        case json::value_t::array:
            return "an array of " + std::to_string(j.size());
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return shortNumber(j.get<double>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            // Whole numbers keep their exact digits. Through shortNumber, 16777217 would be
            // rounded to a float and shown as 16777216.
            return j.dump();
        default:
            return j.type_name();
    }
}

float readNumber(const json& j, const std::string& pointer) {
    if (!j.is_number()) failAt(pointer, "a number", j);
    const double d = j.get<double>();
    const float f = static_cast<float>(d);
    // The message quotes the JSON text, because shortNumber would show a number too large for a
    // float as "inf".
    if (!std::isfinite(d) || !std::isfinite(f))
        throw ContentFailure(pointer, "expected a finite number, got " + j.dump());
    return f;
}

// Three numbers leave alpha at 1. Array components only have to be finite; they are not limited to
// 0 to 1 here.
Color readColor(const json& j, const std::string& pointer) {
    static const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"";
    if (j.is_string()) {
        if (auto c = parseHexColor(j.get<std::string>())) return *c;
        failAt(pointer, expected, j);
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) failAt(pointer, expected, j);
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!finiteFloat(j[i], ch[i])) ch[i] = readNumber(j[i], appendPointer(pointer, i));  // throws
    return Color(ch[0], ch[1], ch[2], ch[3]);
}

// Accepts a bare array of keys or an object holding it under "keys". Both lead to the same loop,
// with keysPointer following the form used so that messages point at the right place. Keys are
// passed on in file order, and an empty array gives a curve built from no keys.
AnimationCurve readCurve(const json& j, const std::string& pointer) {
    static const char* expected = "a curve: [[t, v], …] or {\"keys\": [[t, v, in, out], …]}";
    const json* keys = &j;
    std::string keysPointer = pointer;
    if (j.is_object()) {
        // Stray keys are refused before a missing "keys" is noticed, so a misspelt "key" is itself
        // pointed at.
        for (auto& [k, _] : j.items())
            if (k != "keys") throw ContentFailure(appendPointer(pointer, k), "a curve takes only \"keys\"");
        auto it = j.find("keys");
        if (it == j.end()) failAt(pointer, expected, j);
        keys = &*it;
        keysPointer = appendPointer(pointer, "keys");
    }
    if (!keys->is_array()) failAt(keysPointer, expected, *keys);
    std::vector<CurveKey> out;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        const std::string at = appendPointer(keysPointer, i);
        // A key gives both tangents or neither, so three numbers are refused.
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            failAt(at, "a curve key: [time, value] or [time, value, inTangent, outTangent]", k);
        CurveKey key;
        key.time = readNumber(k[0], appendPointer(at, 0));
        key.value = readNumber(k[1], appendPointer(at, 1));
        // With two numbers the tangents keep CurveKey's defaults.
        if (k.size() == 4) {
            key.inTangent = readTangent(k[2], appendPointer(at, 2));
            key.outTangent = readTangent(k[3], appendPointer(at, 3));
        }
        out.push_back(key);
    }
    return AnimationCurve(std::move(out));
}

// Every key is optional: a missing list stays empty and a missing mode means Blend. The two lists
// share one loop and differ only in how the second item of each pair is read.
Gradient readGradient(const json& j, const std::string& pointer) {
    if (!j.is_object())
        failAt(pointer, "a gradient: {\"colors\": [[t, \"#hex\"], …], \"alphas\": [[t, a], …], \"mode\": \"Blend\"}",
               j);
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    for (auto& [key, value] : j.items()) {
        const std::string at = appendPointer(pointer, key);
        if (key == "colors" || key == "alphas") {
            if (!value.is_array()) failAt(at, "an array of [time, value] keys", value);
            // The limit applies to each list on its own, and is checked before any key is read.
            if (value.size() > Gradient::kMaxKeys)
                throw ContentFailure(at, "a gradient holds at most " + std::to_string(Gradient::kMaxKeys) + " " + key +
                                             " keys, got " + std::to_string(value.size()));
            for (std::size_t i = 0; i < value.size(); ++i) {
                const json& k = value[i];
                const std::string kat = appendPointer(at, i);
                if (!k.is_array() || k.size() != 2)
                    failAt(kat, key == "colors" ? "a colour key: [time, colour]" : "an alpha key: [time, alpha]", k);
                const float t = readKeyTime(k[0], appendPointer(kat, 0));
                if (key == "colors")
                    colors.push_back({readColor(k[1], appendPointer(kat, 1)), t});
                else
                    alphas.push_back({readNumber(k[1], appendPointer(kat, 1)), t});
            }
        } else if (key == "mode") {
            // Comparing JSON with text is simply false for a value that is not a string, so a
            // number here also ends in the message below.
            if (value == "Blend")
                mode = GradientMode::Blend;
            else if (value == "Fixed")
                mode = GradientMode::Fixed;
            else
                failAt(at, "a gradient mode: \"Blend\" or \"Fixed\"", value);
        } else {
            throw ContentFailure(at, "unknown gradient key '" + key + "'" +
                                         didYouMean(key, {"colors", "alphas", "mode"}) +
                                         "; a gradient takes colors, alphas and mode");
        }
    }
    return Gradient(std::move(colors), std::move(alphas), mode);
}

// --- Reader ---

namespace {

// Lists the field names a visit reflects, touching nothing: the names for a
// message about a key that names no field.
class FieldNames final : public Reflector {
public:
    // Kept in visit order, which is the order the message lists them in.
    std::vector<std::string> names;
    void value(const char* n, int&, const FieldRange&) override { names.emplace_back(n); }
    void value(const char* n, float&, const FieldRange&) override { names.emplace_back(n); }
    void value(const char* n, bool&) override { names.emplace_back(n); }
    void value(const char* n, std::string&) override { names.emplace_back(n); }
    void value(const char* n, Vec2&) override { names.emplace_back(n); }
    void value(const char* n, Vec3&) override { names.emplace_back(n); }
    void value(const char* n, Vec4&) override { names.emplace_back(n); }
    void value(const char* n, Quat&) override { names.emplace_back(n); }
    void value(const char* n, Color&) override { names.emplace_back(n); }
    void value(const char* n, AnimationCurve&) override { names.emplace_back(n); }
    void value(const char* n, Gradient&) override { names.emplace_back(n); }
    void enumValue(const char* n, int&, const EnumNames&) override { names.emplace_back(n); }
    void reference(const char* n, RefAccess&) override { names.emplace_back(n); }
    // Arrays and records are noted by name but not entered, so the list holds the names of one
    // level only.
    void array(const char* n, ArrayAccess&) override { names.emplace_back(n); }
    void record(const char* n, RecordAccess&) override { names.emplace_back(n); }
};

}  // namespace

// Entry point for one object. `reserved` names keys that belong to the caller: they are neither
// matched to fields nor reported as unknown.
void FieldReader::read(const json& fields, const std::string& pointer, const std::string& what,
                       const std::function<void(Reflector&)>& visit, std::initializer_list<std::string_view> reserved) {
    if (!fields.is_object()) failAt(pointer, "an object with the fields of " + what, fields);
    readScope(fields, pointer, what, visit, reserved);
}

// Shared by read() and record(). The object must already be known to be a JSON object, as the
// lookups and the key loop depend on it.
void FieldReader::readScope(const json& object, const std::string& pointer, const std::string& what,
                            const std::function<void(Reflector&)>& visit,
                            std::initializer_list<std::string_view> reserved) {
    // Array elements count as levels too. With 128 scopes open one more may still be pushed; with
    // 129 the next is refused.
    if (scopes_.size() > kMaxDepth)
        throw ContentFailure(pointer, "fields are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    // The scope keeps the addresses of object and pointer, so both must outlive the visit. The
    // current size of found_ marks where this scope's own entries begin.
    scopes_.push_back(Scope{&object, &pointer, false, 0, found_.size(), reserved});
    // Runs when a visit throws as well, so the stacks are back in step for the enclosing scope.
    // The cached pointer text is dropped because it described a field of the scope being closed.
    struct Pop {
        FieldReader& r;
        ~Pop() {
            r.found_.resize(r.scopes_.back().firstFound);
            r.scopes_.pop_back();
            r.atName_ = nullptr;
            r.atMade_ = false;
        }
    } pop{*this};
    visit(*this);
    // The References pass skips the lookup of plain values, so found_ lacks them and every
    // ordinary field would be reported as unknown.
    if (pass_ != Pass::Values) return;
    // Taken only after the visit, since growing found_ can move its storage. Nested records have
    // trimmed their own entries by now, so everything from here on belongs to this object.
    const auto first = found_.begin() + static_cast<std::ptrdiff_t>(scopes_.back().firstFound);
    for (auto& [key, value] : object.items()) {
        // Matches by the value's address, which is unique to its key within the object, so no
        // names are compared.
        if (std::find(first, found_.end(), &value) != found_.end()) continue;
        bool isReserved = false;
        for (auto r : reserved) isReserved = isReserved || r == key;
        if (isReserved) continue;
        FieldNames fields;
        // The visit is repeated only once a key is known to be wrong, so a good file does not pay
        // for collecting names.
        visit(fields);
        // Reserved keys join the candidates for a suggestion, so a misspelt one can be recognised,
        // but the list of fields in the message leaves them out.
        std::vector<std::string> known = fields.names;
        for (auto r : reserved) known.emplace_back(r);
        throw ContentFailure(appendPointer(pointer, key), "unknown field '" + key + "' on " + what +
                                                              didYouMean(key, known) + "; its fields are " +
                                                              joinNames(fields.names));
    }
}

const json* FieldReader::lookup(const char* name) {
    Scope& s = scopes_.back();
    atMade_ = false;
    // Inside an array element the name is ignored: the scope's value is itself the one wanted.
    // Nothing is added to found_, as an element has no key to account for.
    if (s.element) {
        atName_ = nullptr;
        return s.json;
    }
    // Only the address of the name is kept, so the text must live until at() has used it.
    atName_ = name;
    const std::string_view key(name);  // measured once, not at every comparison
    // A field that shares its name with a reserved key counts as absent and keeps its value.
    if (std::find(s.reserved.begin(), s.reserved.end(), key) != s.reserved.end()) return nullptr;
    auto it = s.json->find(key);
    if (it == s.json->end()) return nullptr;
    // Noted before any conversion; this is what marks the key as known when readScope looks for
    // strays.
    found_.push_back(&*it);
    return &*it;
}

const json* FieldReader::valueFor(const char* name) {
    // The References pass converts no values: no need to look them up.
    return pass_ == Pass::Values ? lookup(name) : nullptr;
}

// Builds the pointer of the current field on first request and keeps it until the next lookup or
// closed scope. The returned text is overwritten later, so code that opens scopes takes a copy.
const std::string& FieldReader::at() {
    if (!atMade_) {
        const Scope& s = scopes_.back();
        if (s.element)
            at_ = appendPointer(*s.pointer, s.index);
        else
            at_ = atName_ ? appendPointer(*s.pointer, atName_) : *s.pointer;
        atMade_ = true;
    }
    return at_;
}

// For faults in the field looked up last; calling it after another lookup would blame the wrong
// place.
void FieldReader::fail(const std::string& message) { throw ContentFailure(at(), message); }

void FieldReader::value(const char* name, int& v, const FieldRange& range) {
    const json* j = valueFor(name);
    if (!j) return;
    long long whole = 0;
    if (j->is_number_integer()) {
        // Tested before the signed read, where a huge unsigned number such as 18446744073709551615
        // would turn into -1.
        if (j->is_number_unsigned() && j->get<unsigned long long>() > static_cast<unsigned long long>(INT32_MAX))
            fail(j->dump() + " is too large for a whole-number field");
        whole = j->get<long long>();
    } else if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>() &&
               std::abs(j->get<double>()) < 3e9) {
        // A float without a fraction is accepted, so 3.0 reads as 3 and 2.5 is refused. The 3e9
        // bound keeps this cast in range, yet lets 2500000000.0 through to the clearer message
        // below that it does not fit.
        whole = static_cast<long long>(j->get<double>());
    } else {
        failAt(at(), "a whole number", *j);
    }
    if (whole < INT32_MIN || whole > INT32_MAX) fail(std::to_string(whole) + " does not fit a whole-number field");
    if (range.set && (whole < range.min || whole > range.max))
        fail(std::to_string(whole) + " is outside the range " + shortNumber(range.min) + " to " +
             shortNumber(range.max));
    // Assigned after all checks, so a refused number leaves the field as it was.
    v = static_cast<int>(whole);
}

void FieldReader::value(const char* name, float& v, const FieldRange& range) {
    const json* j = valueFor(name);
    if (!j) return;
    float f = 0;
    if (!finiteFloat(*j, f)) f = readNumber(*j, at());  // throws
    if (!range.holds(f)) fail(shortNumber(f) + " is outside the range " + rangeText(range));
    v = f;
}

void FieldReader::value(const char* name, bool& v) {
    const json* j = valueFor(name);
    if (!j) return;
    // Strict: neither 0 and 1 nor the string "true" is taken for a boolean.
    if (!j->is_boolean()) failAt(at(), "true or false", *j);
    v = j->get<bool>();
}

void FieldReader::value(const char* name, std::string& v) {
    const json* j = valueFor(name);
    if (!j) return;
    if (!j->is_string()) failAt(at(), "a string", *j);
    v = j->get<std::string>();
}

void FieldReader::value(const char* name, Vec2& v) {
    // The lambda delays at(), so a valid vector costs no pointer text.
    if (const json* j = valueFor(name)) v = readVectorAt<2>(*j, [this]() -> const std::string& { return at(); },
                                                           "an array of 2 numbers");
}
void FieldReader::value(const char* name, Vec3& v) {
    if (const json* j = valueFor(name)) v = readVectorAt<3>(*j, [this]() -> const std::string& { return at(); },
                                                           "an array of 3 numbers");
}
void FieldReader::rangedValue(const char* name, Vec3& v, const FieldRange& range) {
    const json* j = valueFor(name);
    if (!j) return;
    // Read into a local and checked component by component, so v is never left half changed. The
    // pointer in the message ends in the index of the first component out of range.
    const Vec3 read = readVectorAt<3>(*j, [this]() -> const std::string& { return at(); }, "an array of 3 numbers");
    for (int i = 0; i < 3; ++i)
        if (!range.holds(read[i]))
            throw ContentFailure(appendPointer(at(), static_cast<std::size_t>(i)),
                                 "'" + std::string(name) + "' takes components " + rangeText(range) + ", got " +
                                     shortNumber(read[i]));
    v = read;
}
void FieldReader::value(const char* name, Vec4& v) {
    if (const json* j = valueFor(name)) v = readVectorAt<4>(*j, [this]() -> const std::string& { return at(); },
                                                           "an array of 4 numbers");
}
void FieldReader::value(const char* name, Quat& v) {
    // The file holds three Euler angles in degrees, not the four components of a quaternion; an
    // array of four numbers is refused.
    if (const json* j = valueFor(name))
        v = math::euler(readVectorAt<3>(*j, [this]() -> const std::string& { return at(); },
                                        "Euler angles in degrees: an array of 3 numbers"));
}
void FieldReader::value(const char* name, Color& v) {
    const json* j = valueFor(name);
    if (!j) return;
    // Quick path for plain number arrays. Hex strings and every faulty value go on to readColor,
    // which also needs the pointer text.
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        std::size_t i = 0;
        while (i < j->size() && finiteFloat((*j)[i], ch[i])) ++i;
        if (i == j->size()) {
            v = Color(ch[0], ch[1], ch[2], ch[3]);
            return;
        }
    }
    v = readColor(*j, at());
}
void FieldReader::value(const char* name, AnimationCurve& v) {
    if (const json* j = valueFor(name)) v = readCurve(*j, at());
}
void FieldReader::value(const char* name, Gradient& v) {
    if (const json* j = valueFor(name)) v = readGradient(*j, at());
}

void FieldReader::enumValue(const char* name, int& v, const EnumNames& names) {
    const json* j = valueFor(name);
    if (!j) return;
    // The names are gathered in advance for the suggestion in the message below.
    std::vector<std::string> known;
    for (auto& [n, _] : names.entries) known.push_back(n);
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        if (auto value = names.valueOf(s)) {
            v = *value;
            return;
        }
        fail("unknown value '" + s + "'" + didYouMean(s, known) + "; expected one of " + names.list());
    }
    if (j->is_number_integer()) {
        const long long raw = j->get<long long>();
        // An enum without entries takes any number that fits an int; otherwise the number must
        // have a name. The cast comes before the bounds test, so 4294967296 is looked up as 0, but
        // the test that follows still refuses it.
        if (names.entries.empty() || names.nameOf(static_cast<int>(raw))) {
            if (raw >= INT32_MIN && raw <= INT32_MAX) {
                v = static_cast<int>(raw);
                return;
            }
        }
        fail(std::to_string(raw) + " is not a value of this field; expected one of " + names.list());
    }
    failAt(at(), "one of " + names.list(), *j);
}

void FieldReader::reference(const char* name, RefAccess& ref) {
    // Looked up in both passes: in the Values pass this only marks the key as known, and in the
    // References pass the JSON value goes to the resolver. Without a resolver the reference stays
    // untouched.
    const json* j = lookup(name);
    if (!j || pass_ != Pass::References || !resolver_) return;
    const std::string pointer = at();
    resolver_->resolve(*j, pointer, ref);
}

void FieldReader::array(const char* name, ArrayAccess& items) {
    const json* j = lookup(name);
    if (!j) return;
    // Has to be a copy: the element scopes hold its address while at() rewrites its own buffer for
    // the fields inside.
    const std::string pointer = at();
    if (!j->is_array()) failAt(pointer, "an array", *j);
    if (scopes_.size() > kMaxDepth) fail("fields are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    // The field takes the file's length, so a shorter list shrinks it and an empty one clears it.
    if (pass_ == Pass::Values)
        items.resize(j->size());
    else if (items.size() != j->size())
        return;  // the Values pass sized it; nothing to resolve otherwise
    for (std::size_t i = 0; i < j->size(); ++i) {
        scopes_.push_back(Scope{&(*j)[i], &pointer, true, i, found_.size(), {}});
        // Unlike the one in readScope, this leaves found_ alone: lookups in an element scope add
        // nothing to it, and a record inside the element trims its own entries.
        struct Pop {
            FieldReader& r;
            ~Pop() {
                r.scopes_.pop_back();
                r.atName_ = nullptr;
                r.atMade_ = false;
            }
        } pop{*this};
        // The element calls back into this reader, where lookup() returns the scope's value
        // whatever name is passed.
        items.element(i, *this);
    }
}

void FieldReader::record(const char* name, RecordAccess& fields) {
    const json* j = lookup(name);
    if (!j) return;
    const std::string pointer = at();
    // "[]" is the name of a record that is an array element; it would mean little in a message, so
    // "this record" stands in.
    const std::string what =
        std::string_view(name) == "[]" ? std::string("this record") : "'" + std::string(name) + "'";
    if (!j->is_object()) failAt(pointer, "an object with the fields of " + what, *j);
    // Stray keys inside the record are refused just as at the top level, but here no key is
    // reserved.
    readScope(*j, pointer, what, [&](Reflector& r) { fields.fields(r); }, {});
}

}  // namespace eng
