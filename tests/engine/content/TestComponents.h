/*
 * Defines reflected components for content tests and the function that registers them under fixed
 * names. Each component hands its fields by name to a Reflector in reflect(), so code that works
 * through reflection can read and write them without knowing the class. registerTestComponents()
 * puts the engine's core components and these into one registry, and belongs before a lookup by
 * name. The lifecycle spy writes to a static list that its instances share, so entries stay from
 * one test to the next until someone clears them.
 */
#pragma once
// Small components standing in for game types in the content tests: one of
// every field kind, a collider and a renderer look-alike, a holder of references,
// fields named like the reserved keys, and a spy that records its lifecycle.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace test {

enum class Flavor { Vanilla, Chocolate, Lemon };
// The strings stand in the order of the enumerators, so a new flavor needs its name at the same
// position.
SL_ENUM_NAMES(Flavor, "Vanilla", "Chocolate", "Lemon")

struct Tier {
    std::string label;
    float height = 1;  // units
    eng::Ref<eng::Transform> anchor;
    // Not an override: Tier is a plain struct that AllKinds reflects both as a single nested value
    // and as a vector element.
    void reflect(eng::Reflector& r) {
        r.field("label", label);
        r.field("height", height, {0, 5});
        r.field("anchor", anchor);
    }
};

class Box : public eng::ComponentOf<Box> {
public:
    bool isTrigger = false;
    eng::Vec3 size{1};
    eng::Vec3 center{0};
    void reflect(eng::Reflector& r) override {
        r.field("isTrigger", isTrigger);
        r.field("size", size, eng::FieldRange::above(0));  // as BoxCollider's
        r.field("center", center);
    }
};

// A ball's radius, ranged as SphereCollider's.
class Ball : public eng::ComponentOf<Ball> {
public:
    float radius = 0.5f;
    void reflect(eng::Reflector& r) override { r.field("radius", radius, eng::FieldRange::above(0, 1e6f)); }
};

class Tint : public eng::ComponentOf<Tint> {
public:
    eng::Color color = eng::Color::white();
    void reflect(eng::Reflector& r) override { r.field("color", color); }
};

class Holder : public eng::ComponentOf<Holder> {
public:
    eng::Ref<eng::GameObject> Target;
    eng::Ref<Box> Other;
    eng::Ref<eng::GameObject> Prefab;
    eng::Ref<eng::Component> Any;
    std::vector<eng::Ref<eng::Transform>> Points;
    void reflect(eng::Reflector& r) override {
        r.field("Target", Target);
        r.field("Other", Other);
        r.field("Prefab", Prefab);
        r.field("Any", Any);
        r.field("Points", Points);
    }
};

class AllKinds : public eng::ComponentOf<AllKinds> {
public:
    // Several defaults here are not zero or empty, so a field left alone can be told from one that
    // was written as zero or cleared.
    int count = 3;    // 0..9
    float speed = 1;  // 0..10
    bool flag = false;
    std::string label = "default";
    eng::Vec2 v2{0};
    eng::Vec3 v3{0};
    eng::Vec4 v4{0};
    eng::Quat turn{1, 0, 0, 0};
    eng::Color tint = eng::Color::white();
    eng::AnimationCurve curve;
    eng::Gradient sky;
    Flavor flavor = Flavor::Vanilla;
    std::vector<int> numbers;
    // std::vector<bool> packs its elements and hands out proxies instead of bool&, so it can't be
    // treated like the other vectors.
    std::vector<bool> switches;
    std::vector<Tier> tiers;
    Tier top;
    void reflect(eng::Reflector& r) override {
        // The range lives here; the note beside the declaration has to change with it.
        r.field("count", count, {0, 9});
        r.field("speed", speed, {0, 10});
        r.field("flag", flag);
        r.field("label", label);
        r.field("v2", v2);
        r.field("v3", v3);
        r.field("v4", v4);
        r.field("turn", turn);
        r.field("tint", tint);
        r.field("curve", curve);
        r.field("sky", sky);
        r.field("flavor", flavor);
        r.field("numbers", numbers);
        r.field("switches", switches);
        r.field("tiers", tiers);
        r.field("top", top);
    }
};

// Fields that share their names with a component entry's own keys.
class Shadowed : public eng::ComponentOf<Shadowed> {
public:
    int type = 0;
    bool enabled = false;
    int count = 0;
    void reflect(eng::Reflector& r) override {
        r.field("type", type);
        r.field("enabled", enabled);
        r.field("count", count);
    }
};

// Records awake/onEnable/start as "<object>.<hook>" into one shared list.
class LifeSpy : public eng::ComponentOf<LifeSpy> {
public:
    // The list is built on the first call. As a static inside an inline function it is one object
    // for the whole program, even when several test files include this header.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> list;
        return list;
    }
    eng::Ref<eng::GameObject> Peer;
    void reflect(eng::Reflector& r) override { r.field("Peer", Peer); }
    void awake() override { calls().push_back(name() + ".awake"); }
    void onEnable() override { calls().push_back(name() + ".onEnable"); }
    void start() override { calls().push_back(name() + ".start"); }
};

// Inline because the header may be included in more than one test file.
inline void registerTestComponents() {
    auto& registry = eng::ComponentRegistry::instance();
    eng::registerCoreComponents(registry);
    registry.add<Box>("Box");
    registry.add<Tint>("Tint");
    registry.add<Ball>("Ball");
    registry.add<Holder>("Holder");
    registry.add<AllKinds>("AllKinds");
    registry.add<LifeSpy>("LifeSpy");
    registry.add<Shadowed>("Shadowed");
}

}  // namespace test
