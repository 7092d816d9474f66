/*
 * Checks how a sky is chosen by index: its gradient is drawn into a ramp texture on the named sky
 * material, and the colour at the gradient's middle becomes the fog colour. The fixture registers
 * the material under the name the component looks up and supplies three gradients, two of one
 * colour and one that fades. Results are read back from the material and the world's render
 * settings.
 */
#include "game/flow/MultiEnv.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/RenderSettings.h"
#include "game/services/Fakes.h"

using game::MultiEnv;

namespace {

eng::Gradient twoColours(eng::Color from, eng::Color to) { return eng::Gradient({{from, 0}, {to, 1}}, {}); }

class MultiEnvTest : public ::testing::Test {
protected:
    eng::World world;
    MultiEnv* env = nullptr;
    eng::MaterialPtr sky = eng::Material::create("Sky");

    void SetUp() override {
        eng::materialLibrary(world).addMaterial(sky);
        env = &world.createObject("Sky").addComponent<MultiEnv>();
        env->SkyMat = "Sky";
        // Red and green are flat, so they only tell which sky was chosen; the last runs from black
        // to blue, so its blue value also tells the position along the gradient.
        env->skys = {twoColours({1, 0, 0}, {1, 0, 0}), twoColours({0, 1, 0}, {0, 1, 0}),
                     twoColours({0, 0, 0}, {0, 0, 1})};
    }
    eng::TexturePtr ramp() const { return sky->getTexture(eng::kRampTexProperty); }
};

// Alpha is not compared.
void expectColor(const eng::Color& actual, const eng::Color& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace

TEST_F(MultiEnvTest, SetGivesTheSkyItsRampAndTheFogTheMiddleColour) {
    env->Set(1);
    ASSERT_NE(ramp(), nullptr);
    expectColor(ramp()->getPixel(10, 0), {0, 1, 0});
    expectColor(eng::renderSettings(world).fogColor, {0, 1, 0});
}

TEST_F(MultiEnvTest, AnOutOfRangeSkyFallsBackToTheLast) {
    for (int index : {-1, 3, 99}) {
        // Sky 1 is applied first so that the fog is green, and the fallback has to change it for
        // the check to pass.
        env->Set(1);
        env->Set(index);
        SCOPED_TRACE(index);
        expectColor(eng::renderSettings(world).fogColor, {0, 0, 0.5f});
        expectColor(ramp()->getPixel(127, 1), {0, 0, 127.0f / 128});
    }
}

TEST_F(MultiEnvTest, RampIs128By2AndStopsShortOfTheGradientEnd) {
    eng::TexturePtr texture = env->CreateRampTexture(2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 128);
    EXPECT_EQ(texture->height(), 2);
    // Both rows hold the same ramp. Expected values follow x / 128: pixel 64 gives 0.5 and pixel
    // 127 about 0.992.
    for (int y = 0; y < 2; ++y) {
        expectColor(texture->getPixel(0, y), {0, 0, 0});
        expectColor(texture->getPixel(64, y), {0, 0, 0.5f});
        expectColor(texture->getPixel(127, y), {0, 0, 127.0f / 128});
    }
    EXPECT_NE(env->CreateRampTexture(2), texture);  // a new texture every call
}

TEST_F(MultiEnvTest, NoSkysIsReportedAndChangesNothing) {
    game::testing::LogCapture log;
    // Taken before Set, so the later comparison shows that the fog was left alone.
    const eng::Color fog = eng::renderSettings(world).fogColor;
    env->skys.clear();
    env->Set(0);
    EXPECT_TRUE(log.anyErrorContains("no skys"));
    EXPECT_EQ(eng::renderSettings(world).fogColor, fog);
    EXPECT_EQ(ramp(), nullptr);
    EXPECT_EQ(env->CreateRampTexture(0), nullptr);
}

TEST_F(MultiEnvTest, AnUnknownSkyMaterialIsReportedAndTheFogStillChanges) {
    game::testing::LogCapture log;
    env->SkyMat = "Skyy";
    // The fog comes from the gradient alone, so it turns red even though no material can take the
    // ramp.
    env->Set(0);
    EXPECT_TRUE(log.anyErrorContains("'Skyy'"));
    expectColor(eng::renderSettings(world).fogColor, {1, 0, 0});
}
