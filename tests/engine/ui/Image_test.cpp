/*
 * Covers what an Image does with its sprite name: the message logged for an unknown one when the
 * component wakes, and the picture rectangle fitted for a known one.
 */
#include "engine/ui/Image.h"

#include "UiFixture.h"
#include "engine/core/Log.h"

using eng::UiRect;
using eng::Vec2;

namespace {
struct ImageTest : test::UiFixture {};
}  // namespace

TEST_F(ImageTest, AnUnknownSpriteIsReportedWithTheObjectAndTheName) {
    std::vector<std::string> lines;
    auto old = eng::log::setSink([&](eng::log::Level, std::string_view l) { lines.emplace_back(l); });
    auto& go = world.createObject("Badge", &canvasObject.transform());
    // Inactive while the component is added, so the sprite name is already set when it wakes and
    // looks it up.
    go.setActive(false);
    go.addComponent<eng::Image>().sprite = "coinz";
    go.setActive(true);
    // Restored before the assertions, because a failing ASSERT returns at once and the sink refers
    // to the local `lines`.
    eng::log::setSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Image on 'Badge': unknown sprite 'coinz' (known: white, circle", 0), 0u) << lines[0];
    EXPECT_NE(go.getComponent<eng::RectTransform>(), nullptr);  // added when it woke
}

TEST(Image, PreserveAspectFitsTheSpritesShapeInTheMiddle) {
    eng::Image img;
    img.sprite = "coin";
    const UiRect wide{{-100, -25}, {200, 50}};
    EXPECT_EQ(img.pictureRect(wide), wide);
    img.preserveAspect = true;
    // The coin is square, so the shorter side decides: 50 x 50, centred from -25 to 25.
    EXPECT_EQ(img.pictureRect(wide), (UiRect{{-25, -25}, {50, 50}}));
    EXPECT_EQ(img.pictureRect(UiRect{{0, 0}, {40, 100}}), (UiRect{{0, 30}, {40, 40}}));
    img.sprite = "";  // a plain rectangle has no shape to keep
    EXPECT_EQ(img.pictureRect(wide), wide);
    img.setFillAmount(1.5f);
    EXPECT_EQ(img.fillAmount(), 1);
}
