/*
 * Checks that a component copies its fog, light and sky fields into the world's render settings
 * when its object becomes active, finding the sky material by name in the library. Both tests
 * deactivate the object before adding the component, fill in the fields and only then activate it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/RenderEnvironment.h"

using namespace eng;

TEST(RenderEnvironment, WritesTheSceneSettingsWhenCreatedAndEnabled) {
    World world;
    auto sky = Material::create("Sky");
    materialLibrary(world).addMaterial(sky);

    auto& go = world.createObject("Environment");
    // Were the object active, the component could publish its defaults before the fields below are
    // set.
    go.setActive(false);
    auto& env = go.addComponent<RenderEnvironment>();
    env.fogMode = FogMode::ExponentialSquared;
    env.fogColor = {1, 0.8f, 0.9f};
    env.ambientLight = {0.7f, 0.7f, 0.7f};
    env.skyMaterial = "Sky";
    EXPECT_EQ(renderSettings(world).skyMaterial, nullptr);  // nothing until the object is active

    go.setActive(true);
    const RenderSettings& s = renderSettings(world);
    EXPECT_EQ(s.fogMode, FogMode::ExponentialSquared);
    EXPECT_EQ(s.fogColor, Color(1, 0.8f, 0.9f));
    EXPECT_EQ(s.ambientLight, Color(0.7f, 0.7f, 0.7f));
    EXPECT_EQ(s.skyMaterial, sky);
}

TEST(RenderEnvironment, UnknownSkyMaterialIsReportedAndShowsNoSky) {
    World world;
    std::vector<std::string> errors;
    auto previous = log::setSink([&](log::Level, std::string_view line) { errors.emplace_back(line); });
    auto& go = world.createObject("Environment");
    go.setActive(false);
    go.addComponent<RenderEnvironment>().skyMaterial = "Sunset";
    go.setActive(true);
    // Restored before the ASSERT below, which may return early and leave the sink writing to a
    // dead vector.
    log::setSink(previous);
    EXPECT_EQ(renderSettings(world).skyMaterial, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Sunset'"), std::string::npos);
    EXPECT_NE(errors[0].find("'Environment'"), std::string::npos);
}
