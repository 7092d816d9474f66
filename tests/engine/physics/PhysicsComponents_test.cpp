/*
 * Checks that the physics components can be created by name and filled through reflection, the way
 * content is loaded. A probe is passed to a component's reflect(), which calls the probe back once
 * per field with the name and a reference to the value. The probe records the names in call order
 * and can write one integer, so the tests see both the field list and how a component treats a
 * loaded value.
 */
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Lists the reflected fields and writes one int field, as a content loader would.
class FieldProbe : public eng::Reflector {
public:
    std::vector<std::string> names;
    std::string setName;
    int setTo = 0;

    // This overload alone can write. The value goes straight into what the component passed by
    // reference, so the component can inspect it as soon as the call returns.
    void value(const char* n, int& v, const eng::FieldRange&) override {
        names.push_back(n);
        if (setName == n) v = setTo;
    }
    void value(const char* n, float&, const eng::FieldRange&) override { names.push_back(n); }
    void value(const char* n, bool&) override { names.push_back(n); }
    void value(const char* n, std::string&) override { names.push_back(n); }
    void value(const char* n, eng::Vec2&) override { names.push_back(n); }
    void value(const char* n, eng::Vec3&) override { names.push_back(n); }
    void value(const char* n, eng::Vec4&) override { names.push_back(n); }
    void value(const char* n, eng::Quat&) override { names.push_back(n); }
    void value(const char* n, eng::Color&) override { names.push_back(n); }
    void value(const char* n, eng::AnimationCurve&) override { names.push_back(n); }
    void value(const char* n, eng::Gradient&) override { names.push_back(n); }
    void enumValue(const char* n, int&, const eng::EnumNames&) override { names.push_back(n); }
    void reference(const char* n, eng::RefAccess&) override { names.push_back(n); }
    void array(const char* n, eng::ArrayAccess&) override { names.push_back(n); }
    void record(const char* n, eng::RecordAccess&) override { names.push_back(n); }
};

// The names come back in the order reflect() visits them, and the comparisons below depend on that
// order.
std::vector<std::string> fieldsOf(eng::Component& c) {
    FieldProbe probe;
    c.reflect(probe);
    return probe.names;
}

}  // namespace

TEST(PhysicsComponents, ContentNamesCreateTheTypesWithTheirDesignerFields) {
    eng::ComponentRegistry registry;
    eng::registerPhysicsComponents(registry);
    using V = std::vector<std::string>;
    auto box = registry.create("BoxCollider");
    auto ball = registry.create("SphereCollider");
    auto body = registry.create("Rigidbody");
    // These checks end the test if a name created nothing or the wrong type, before the pointers
    // are dereferenced below.
    ASSERT_TRUE(dynamic_cast<eng::BoxCollider*>(box.get()));
    ASSERT_TRUE(dynamic_cast<eng::SphereCollider*>(ball.get()));
    ASSERT_TRUE(dynamic_cast<eng::Rigidbody*>(body.get()));
    EXPECT_EQ(fieldsOf(*box), (V{"isTrigger", "center", "size"}));
    EXPECT_EQ(fieldsOf(*ball), (V{"isTrigger", "center", "radius"}));
    EXPECT_EQ(fieldsOf(*body),
              (V{"mass", "drag", "angularDrag", "useGravity", "isKinematic", "interpolation", "constraints"}));
}

TEST(PhysicsComponents, ConstraintsFromContentKeepOnlyRealFlags) {
    std::vector<std::string> warnings;
    // The sink keeps its own copy of each line, because a string_view does not own its text.
    auto previous = eng::log::setSink([&](eng::log::Level, std::string_view line) { warnings.emplace_back(line); });
    eng::Rigidbody body;
    FieldProbe probe;
    probe.setName = "constraints";
    // 116 is the combined value of the position Y flag and the rotation flags, so it must pass
    // unchanged and without a warning.
    probe.setTo = 116;
    body.reflect(probe);
    EXPECT_EQ(body.constraints, eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(warnings.empty());
    // 117 is 116 + 1. The extra bit is dropped, the valid flags stay, and the one warning names
    // the value as it was loaded.
    probe.setTo = 117;  // 1 is no axis
    body.reflect(probe);
    EXPECT_EQ(static_cast<int>(body.constraints), 116);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("117"), std::string::npos) << warnings[0];
    eng::log::setSink(previous);
}
