// GCC 12 reports a false array-bounds error inside nlohmann-json's parent
// tracking (JSON_DIAGNOSTICS) once its string constructors are inlined here.
#pragma GCC diagnostic ignored "-Warray-bounds"

#include "engine/graphics/MaterialLibrary.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/QuickJson.h"
#include "engine/core/Log.h"
#include "engine/graphics/ProceduralTexture.h"

namespace eng {

namespace {

using json = nlohmann::json;

// The type test comes first because get_ref throws on a value that is not a string; a number or
// null simply compares as false.
bool isText(const json& v, const char* text) { return v.is_string() && v.get_ref<const std::string&>() == text; }

// Escapes a key for use in a JSON Pointer, where "/" separates the steps: "a/b~c" becomes
// "a~1b~0c". Going character by character keeps the "~" of a new "~1" from being escaped again.
std::string escapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Collects problems while one file is read.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // An empty pointer means the whole document and is shown as "/".
    void problem(const std::string& pointer, const std::string& what) {
        problems.push_back(source_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }

    // Writes out only on success, so a caller's default survives a bad value. Array components are
    // taken as they are, without a limit to 0..1; with three of them alpha stays 1.
    bool color(const json& v, const std::string& at, Color& out) {
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number()) return badColor(v, at);
                c[i] = v[i].get<float>();
            }
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            int used = 0;
            // The %n count makes sure that the digits filled the whole string: "#12345g" also
            // yields three numbers, but stops after 6 characters and is refused.
            const bool six = s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7;
            const bool eight =
                s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 && used == 9;
            if (six || eight) {
                // "#FF8000" becomes (1, 0.502, 0, 1), as a keeps its 255 when the string has no
                // alpha digits.
                out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
                return true;
            }
        }
        return badColor(v, at);
    }

    // Leaves out untouched on failure, so a material with a bad Tiling or Offset keeps its
    // default.
    bool vec2(const json& v, const std::string& at, Vec2& out) {
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = {v[0].get<float>(), v[1].get<float>()};
            return true;
        }
        problem(at, "expected [x, y], got " + v.dump());
        return false;
    }

    std::vector<std::string> problems;

private:
    // Returns false so that color() can report and fail in one statement.
    bool badColor(const json& v, const std::string& at) {
        problem(at, "expected a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"), got " + v.dump());
        return false;
    }
    std::string source_;
};

// Builds a texture from a description in two steps: the settings that shape the pixels are
// gathered into a spec, then Filter and Wrap are put on the finished texture. One bad setting does
// not stop the loop, so all problems are reported in one go, but then null is returned and no
// texture is made. The value must be an object, since it.key() throws for an array; both callers
// check this first.
TexturePtr readTextureSpec(const json& v, const std::string& at, Reader& reader) {
    ProceduralTextureSpec spec;
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string key = it.key();
        const std::string here = at + "/" + escapePointerToken(key);
        const json& val = it.value();
        // Compares as long long before narrowing to int, so 5000000000 is refused and not wrapped
        // into the range. A refused value leaves out as it was and clears ok.
        auto integer = [&](int& out, int lo, int hi) {
            if (!val.is_number_integer() || val.get<long long>() < lo || val.get<long long>() > hi) {
                reader.problem(here, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                         ", got " + val.dump());
                ok = false;
                return;
            }
            out = val.get<int>();
        };
        if (key == "Pattern") {
            // The comma keeps both the report and ok = false under the else.
            if (val.is_string()) spec.pattern = val.get<std::string>();
            else reader.problem(here, "expected a pattern name, got " + val.dump()), ok = false;
        } else if (key == "Size") {
            integer(spec.size, 1, 1024);
        } else if (key == "Cells") {
            integer(spec.cells, 1, 1024);
        } else if (key == "Seed") {
            int seed = 1;
            // The upper limit still fits an int. A refused seed leaves 1 here, but that value is
            // never used, as ok is then false.
            integer(seed, 0, 1 << 30);
            spec.seed = static_cast<std::uint32_t>(seed);
        } else if (key == "ColorA") {
            // The reader call stands on the right of &=, so it runs and reports even when ok is
            // already false.
            ok &= reader.color(val, here, spec.colorA);
        } else if (key == "ColorB") {
            // Filter and Wrap pass the test below without a word because they are handled after
            // the texture is made.
            ok &= reader.color(val, here, spec.colorB);
        } else if (key != "Filter" && key != "Wrap") {
            reader.problem(here, "unknown texture setting (known: Pattern, Size, Cells, ColorA, ColorB, Seed, Filter, Wrap)");
            ok = false;
        }
    }
    if (!ok) return nullptr;
    std::string error;
    // The spec's types and ranges have been checked by now, so a failure here is reported against
    // the pattern.
    TexturePtr tex = makeProceduralTexture(spec, &error);
    if (!tex) {
        reader.problem(at + "/Pattern", error);
        return nullptr;
    }
    // A bad Filter or Wrap is reported but does not cost the texture, which keeps the mode it was
    // made with.
    if (auto fi = v.find("Filter"); fi != v.end()) {
        const json& f = *fi;
        if (isText(f, "Point")) tex->filter = TextureFilter::Point;
        else if (isText(f, "Bilinear")) tex->filter = TextureFilter::Bilinear;
        else reader.problem(at + "/Filter", "expected \"Bilinear\" or \"Point\", got " + f.dump());
    }
    if (auto wi = v.find("Wrap"); wi != v.end()) {
        const json& w = *wi;
        if (isText(w, "Clamp")) tex->wrap = TextureWrap::Clamp;
        else if (isText(w, "Repeat")) tex->wrap = TextureWrap::Repeat;
        else reader.problem(at + "/Wrap", "expected \"Repeat\" or \"Clamp\", got " + w.dump());
    }
    return tex;
}

}  // namespace

// A material of the same name is replaced in the library only; whoever holds the old pointer keeps
// the old material. The key is read before the assignment empties the pointer, since std::move by
// itself moves nothing.
void MaterialLibrary::addMaterial(MaterialPtr material) {
    if (!material) return;
    materials_[material->name] = std::move(material);
}

MaterialPtr MaterialLibrary::material(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::vector<std::string> MaterialLibrary::materialNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : materials_) out.push_back(name);
    return out;
}

// A null texture is ignored and so cannot wipe out an entry of that name.
void MaterialLibrary::addTexture(const std::string& name, TexturePtr texture) {
    if (texture) textures_[name] = std::move(texture);
}

// Stored textures come first, so one named like a built-in pattern hides the pattern. A pattern
// made here is stored, so later calls with that name share one texture; a failed name is not
// stored and is tried again next time.
TexturePtr MaterialLibrary::texture(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TexturePtr made = makeProceduralTexture(name);
    if (made) textures_[name] = made;
    return made;
}

// Reads as much as it can: each broken part is reported with its place in the document and the
// rest still loads. An empty result means that no problem was found.
std::vector<std::string> MaterialLibrary::load(const nlohmann::json& doc, const std::string& source) {
    Reader reader(source);
    if (!doc.is_object()) {
        reader.problem("", "expected an object with \"Textures\" and \"Materials\"");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "Textures" && it.key() != "Materials")
                reader.problem("/" + escapePointerToken(it.key()), "unknown section (known: Textures, Materials)");

        // Textures first, so that the materials of the same file can name them.
        if (auto ti = doc.find("Textures"); ti != doc.end()) {
            const json& textures = *ti;
            if (!textures.is_object()) reader.problem("/Textures", "expected an object of named textures");
            else
                for (auto it = textures.begin(); it != textures.end(); ++it) {
                    const std::string at = "/Textures/" + escapePointerToken(it.key());
                    if (!it.value().is_object()) {
                        reader.problem(at, "expected a texture description object, got " + it.value().dump());
                        continue;
                    }
                    // A texture that failed is not added, so a material naming it gets an earlier
                    // texture or pattern of that name, or else a second message at its own place.
                    if (TexturePtr tex = readTextureSpec(it.value(), at, reader)) {
                        tex->name = it.key();
                        addTexture(it.key(), tex);
                    }
                }
        }

        // Accepts null, an inline description or a name. The result says whether to set the
        // property: null counts as success with no texture, so the property is set to none, while
        // false leaves it unset. Each failing path has already reported its problem.
        auto textureRef = [&](const json& v, const std::string& at, TexturePtr& out) {
            if (v.is_null()) {
                out = nullptr;
                return true;
            }
            if (v.is_object()) {
                // An inline texture is not added to the library, so two materials with equal
                // descriptions get a texture each.
                out = readTextureSpec(v, at, reader);
                return out != nullptr;
            }
            if (v.is_string()) {
                // This lookup may also make a built-in pattern and store it under its name.
                out = texture(v.get<std::string>());
                if (out) return true;
                reader.problem(at, "no texture or pattern named '" + v.get<std::string>() + "'");
                return false;
            }
            reader.problem(at, "expected a texture name or description, got " + v.dump());
            return false;
        };

        if (auto mi = doc.find("Materials"); mi != doc.end()) {
            const json& materials = *mi;
            if (!materials.is_object()) reader.problem("/Materials", "expected an object of named materials");
            else
                for (auto it = materials.begin(); it != materials.end(); ++it) {
                    const std::string at = "/Materials/" + escapePointerToken(it.key());
                    const json& m = it.value();
                    if (!m.is_object()) {
                        reader.problem(at, "expected a material description object, got " + m.dump());
                        continue;
                    }
                    // The material starts white, lit and opaque, and its key in the file becomes
                    // its name in the library.
                    auto mat = Material::create(it.key());
                    // nlohmann::json visits keys in sorted order, not in file order. "Colors" thus
                    // comes after "Color" and "Textures" after "MainTex", so a "_Color" or
                    // "_MainTex" given there wins over the short form.
                    for (auto f = m.begin(); f != m.end(); ++f) {
                        const std::string key = f.key();
                        const std::string here = at + "/" + escapePointerToken(key);
                        const json& v = f.value();
                        if (key == "Color") {
                            Color c;
                            // The temporary keeps a bad colour from touching the material, which
                            // stays white.
                            if (reader.color(v, here, c)) mat->setColor(c);
                        } else if (key == "MainTex") {
                            TexturePtr t;
                            if (textureRef(v, here, t)) mat->setMainTexture(t);
                        } else if (key == "Tiling") {
                            reader.vec2(v, here, mat->mainTextureScale);
                        } else if (key == "Offset") {
                            reader.vec2(v, here, mat->mainTextureOffset);
                        } else if (key == "Shading") {
                            if (isText(v, "Lit")) mat->shading = Shading::Lit;
                            else if (isText(v, "Unlit")) mat->shading = Shading::Unlit;
                            else reader.problem(here, "expected \"Lit\" or \"Unlit\", got " + v.dump());
                        } else if (key == "Blend") {
                            if (isText(v, "Opaque")) mat->blend = BlendMode::Opaque;
                            else if (isText(v, "Transparent")) mat->blend = BlendMode::Transparent;
                            else reader.problem(here, "expected \"Opaque\" or \"Transparent\", got " + v.dump());
                        } else if (key == "Colors" || key == "Textures" || key == "Floats") {
                            if (!v.is_object()) {
                                reader.problem(here, "expected an object of named properties");
                                // Goes on with the material's next setting; only this group is
                                // skipped.
                                continue;
                            }
                            for (auto p = v.begin(); p != v.end(); ++p) {
                                // The escaped key serves the messages only; the property itself is
                                // stored under the key as written.
                                const std::string prop = here + "/" + escapePointerToken(p.key());
                                if (key == "Colors") {
                                    Color c;
                                    if (reader.color(p.value(), prop, c)) mat->setColor(p.key(), c);
                                } else if (key == "Textures") {
                                    TexturePtr t;
                                    if (textureRef(p.value(), prop, t)) mat->setTexture(p.key(), t);
                                } else if (p.value().is_number()) {
                                    mat->setFloat(p.key(), p.value().get<float>());
                                } else {
                                    reader.problem(prop, "expected a number, got " + p.value().dump());
                                }
                            }
                        } else {
                            reader.problem(here,
                                           "unknown material setting (known: Color, MainTex, Tiling, Offset, Shading, "
                                           "Blend, Colors, Textures, Floats)");
                        }
                    }
                    // A material with a broken value is still added with what was valid, so
                    // every renderer naming it draws; the message says what to fix.
                    addMaterial(mat);
                }
        }
    }
    // Problems are both logged and returned, so a caller that drops the result still leaves a
    // trace of them.
    for (const auto& p : reader.problems) log::error(p);
    return reader.problems;
}

// Tries up to three parses: the quick one, the library's without exceptions, and on failure the
// library's once more with exceptions. Only the last gives the text of the error, and only broken
// files pay for it.
std::vector<std::string> MaterialLibrary::loadText(std::string_view text, const std::string& source) {
    // Material files take no comments; the quick reader declines them and
    // anything else unusual, and the library then gives its exact message.
    json doc;
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    if (!parseJsonQuickly(text, doc, false)) doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        try {
            const json again = json::parse(text);
            // Reached only if the second parse succeeds after all; normally the line before
            // throws.
            return load(again, source);
        } catch (const json::exception& e) {  // a syntax error, or a number out of range
            std::string msg = source + ": not valid JSON: " + e.what();
            log::error(msg);
            return {msg};
        }
    }
    return load(doc, source);
}

// A file that cannot be opened gives one message and leaves the library unchanged. Otherwise the
// path serves as the source name that starts each message.
std::vector<std::string> MaterialLibrary::loadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string msg = path.string() + ": cannot open the material file";
        log::error(msg);
        return {msg};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return loadText(text.str(), path.string());
}

MaterialLibrary& materialLibrary(World& world) { return world.requireSystem<MaterialLibrary>(); }

}  // namespace eng
