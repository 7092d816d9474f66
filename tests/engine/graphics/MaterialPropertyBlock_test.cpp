#include <gtest/gtest.h>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Texture.h"

using namespace eng;

// Setting a property again replaces its value, and colours, textures and floats
// of one name are separate values: the block keeps them in one short list.
TEST(MaterialPropertyBlock, ANameHoldsOneValueOfEachKindAndSettingAgainReplacesIt) {
    MaterialPropertyBlock block;
    const Color blue{0.2f, 0.4f, 1};
    const Color green{0.1f, 0.9f, 0.2f};
    auto cover = Texture::solid(green);
    block.setColor("_Tint", blue);
    block.setFloat("_Tint", 0.25f);
    block.setTexture("_Tint", cover);
    block.setColor("_Tint", green);
    block.setTexture("_Mask", nullptr);

    EXPECT_EQ(block.color("_Tint"), green);
    EXPECT_EQ(block.getFloat("_Tint"), 0.25f);
    EXPECT_EQ(block.texture("_Tint"), cover);
    EXPECT_TRUE(block.hasTexture("_Mask")) << "a texture set to none is still present";
    EXPECT_EQ(block.texture("_Mask"), nullptr);
    EXPECT_EQ(block.color("_Mask"), std::nullopt);
    EXPECT_EQ(block.getFloat("_Mask"), std::nullopt);
    EXPECT_FALSE(block.hasTexture("_Other"));

    MaterialPropertyBlock copy = block;
    block.clear();
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(copy.color("_Tint"), green) << "a copy keeps its own values";
}
