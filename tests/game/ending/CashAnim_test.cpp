/*
 * Tests the money labels that CashAnim shows over cakes, drawn from a fixed pool. On its first
 * frame it clones a template label into every slot of PollingArray. Generate then requests a
 * label, which appears after a short delay with its text, colour and screen position set. Being
 * inactive is what marks a label as free, so hiding it, by DisableObject or at the end of its
 * animation, returns it to the pool. Tests therefore step frames after each request before they
 * look at a label.
 */
#include "game/ending/CashAnim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/ending/CashAmount.h"
#include "tests/game/ending/CashScene.h"

using game::CashAmount;
using game::CashAnim;

namespace {

const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kRed{1, 0, 0, 1};

// How a label template is made: the amount on a child (still or animated), or,
// as the game builds it, text, label and rise-and-fade all on one object.
enum class Label { Still, AnimatedChild, OneObject };

// The cash labels of a scene: a label template and a CashAnim on the canvas
// with a pool of `poolSize` labels.
struct CashAnimTest : ::testing::Test {
    game::testing::CashScene scene;
    // Refers into scene, so scene must stay declared above it.
    eng::World& world = scene.world;
    CashAnim* cash = nullptr;

    CashAmount& makeTemplate(Label shape) {
        eng::GameObject& root = world.createUnderConstruction("CashLabel");
        root.addComponent<eng::RectTransform>().setSizeDelta({260, 80});
        // With everything on one object, the animation moves the same transform that places the
        // label over the cake. In the child shapes the two are separate: the root is placed and
        // the amount moves.
        if (shape == Label::OneObject) {
            auto& text = root.addComponent<eng::Text>();
            text.wrap = false;
            auto& label = root.addComponent<CashAmount>();
            label.txt = text;
            root.addComponent<eng::Animator>().setController(CashAmount::RiseAndFade());
            world.markTemplate(root);
            return label;
        }
        auto& label = root.addComponent<CashAmount>();
        eng::GameObject& amount = world.createUnderConstruction("Amount", &root.transform());
        label.txt = amount.addComponent<eng::Text>();
        // The path "Amount" must match the child's name above, or the animation would not find
        // what it moves.
        if (shape == Label::AnimatedChild)
            root.addComponent<eng::Animator>().setController(CashAmount::RiseAndFade("Amount", 1.0f));
        world.markTemplate(root);
        return label;
    }

    // The template and the slot count must be set before the frame is stepped, because start makes
    // one clone per existing slot. On return the pool is full and every label is free.
    CashAnim& makeCashAnim(int poolSize, Label shape = Label::Still) {
        CashAmount& prefab = makeTemplate(shape);
        eng::GameObject& o = world.createObject("CashAnim", &scene.canvas->transform());
        o.addComponent<eng::RectTransform>();
        cash = &o.addComponent<CashAnim>();
        cash->PrefebObj = prefab;
        cash->PollingArray.resize(static_cast<std::size_t>(poolSize));
        scene.frames(1);  // start fills the pool
        return *cash;
    }

    eng::Transform& cake(eng::Vec3 at) {
        eng::GameObject& o = world.createObject("Cake");
        o.transform().setPosition(at);
        return o.transform();
    }

    // Results are in slot order; an empty slot counts as inactive.
    std::vector<bool> activeSlots() const {
        std::vector<bool> out;
        for (auto& label : cash->PollingArray) out.push_back(label && label->gameObject().activeSelf());
        return out;
    }
};

}  // namespace

// Clones must not inherit the template mark, and they hang under the CashAnim object.
TEST_F(CashAnimTest, StartFillsEverySlotWithAnInactiveClone) {
    makeCashAnim(3);
    ASSERT_EQ(cash->PollingArray.size(), 3u);
    for (auto& label : cash->PollingArray) {
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->gameObject().activeSelf());
        EXPECT_EQ(label->transform().parent(), &cash->transform());
        EXPECT_FALSE(label->gameObject().isTemplate());
    }
    EXPECT_NE(cash->PollingArray[0], cash->PollingArray[1]);
}

// Type 0 prints the value as given and any other type prints it negated, so -30 with type 1 reads
// "$30". The colour depends on the type alone, not on the sign. The smallest int has no positive
// counterpart in int, so its negation needs a wider type.
TEST_F(CashAnimTest, LabelTextAndColourFollowTheType) {
    struct Case {
        int val, type;
        const char* text;
        eng::Color colour;
    };
    const Case cases[] = {
        {50, 0, "$50", kGreen},    // a good machine pays
        {50, 1, "-$50", kRed},     // a burn of 50
        {-30, 1, "$30", kRed},     // a bad cake at the ending, already negative
        {-20, 0, "-$20", kGreen},  // Good keeps the sign it was given
        {7, 2, "-$7", kRed},       // any type but 0 counts as bad
        {0, 0, "$0", kGreen},
        {std::numeric_limits<int>::min(), 1, "$2147483648", kRed},  // negated without overflow
    };
    // One slot per case, so no request is dropped and case i can be read from slot i.
    makeCashAnim(static_cast<int>(std::size(cases)));
    eng::Transform& at = cake({0, 1, 20});
    for (const Case& c : cases) cash->Generate(&at, c.val, c.type);
    scene.frames(2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const eng::Text& text = *cash->PollingArray[i]->txt;
        EXPECT_EQ(text.text, cases[i].text);
        EXPECT_EQ(text.color, cases[i].colour);
    }
}

// The label is still hidden after 0.02 s and visible once 0.03 s have passed.
TEST_F(CashAnimTest, LabelShowsAfterItsShortDelayAndNotBefore) {
    makeCashAnim(1);
    eng::Transform& at = cake({0, 1, 20});
    cash->Generate(&at, 10, 0);
    scene.frames(1, 0.02f);
    EXPECT_EQ(activeSlots(), std::vector<bool>{false});
    scene.frames(1, 0.01f);
    EXPECT_EQ(activeSlots(), std::vector<bool>{true});
}

TEST_F(CashAnimTest, FullPoolDropsTheRequestAndAFreedLabelIsReusedInArrayOrder) {
    makeCashAnim(2);
    eng::Transform& at = cake({0, 1, 20});
    // Counted after the pool is filled, so that any object created by later requests would show up
    // in the final comparison.
    const std::size_t objects = world.objectCount();
    for (int val : {1, 2, 3}) cash->Generate(&at, val, 0);
    scene.frames(3);
    EXPECT_EQ(activeSlots(), (std::vector<bool>{true, true}));
    EXPECT_EQ(cash->PollingArray[0]->txt->text, "$1");
    EXPECT_EQ(cash->PollingArray[1]->txt->text, "$2");  // "$3" found no label and was dropped
    // tempCoins still holds the last label handed out; the dropped request did not clear it.
    EXPECT_EQ(cash->tempCoins, cash->PollingArray[1]);
    EXPECT_EQ(cash->getFromPool(), nullptr);

    cash->PollingArray[0]->DisableObject();
    // Looking up a free label does not claim it: the Generate call below still gets this same
    // slot.
    EXPECT_EQ(cash->getFromPool(), cash->PollingArray[0].get());
    cash->Generate(&at, 4, 0);
    scene.frames(3);
    EXPECT_EQ(activeSlots(), (std::vector<bool>{true, true}));
    EXPECT_EQ(cash->PollingArray[0]->txt->text, "$4");
    EXPECT_EQ(world.objectCount(), objects);  // nothing made during play
}

// The two cakes differ only in x (3 and -4), yet both labels must land on the screen point of x =
// 0. Height and depth come from the cake, while its sideways position is ignored.
TEST_F(CashAnimTest, LabelSitsOverTheTrackCentreLineThroughTheManagersCamera) {
    // A second camera the engine would pick as main: the labels must not use it.
    eng::GameObject& other = world.createObject("Other Camera");
    other.tag = "MainCamera";
    other.transform().setPosition({5, 2, -3});
    other.addComponent<eng::Camera>();

    makeCashAnim(2);
    cash->Generate(&cake({3, 1.5f, 12}), 5, 0);
    cash->Generate(&cake({-4, 1.5f, 12}), 5, 0);
    scene.frames(2);
    const eng::Vec3 expected = scene.screenOf({0, 1.5f, 12});
    for (auto& label : cash->PollingArray) {
        const eng::Vec3 p = label->transform().position();
        EXPECT_NEAR(p.x, expected.x, 1e-3f);
        EXPECT_NEAR(p.y, expected.y, 1e-3f);
    }
}

// With no camera on the manager, placement falls back to the scene's main camera instead of
// failing. The cake's x of 2 is still replaced by 0.
TEST_F(CashAnimTest, WithoutTheManagersCameraTheSceneMainCameraPlacesTheLabel) {
    scene.manager->MainCamera = nullptr;
    makeCashAnim(1);
    cash->Generate(&cake({2, 1, 15}), 5, 0);
    scene.frames(2);
    const eng::Vec3 expected = scene.screenOf({0, 1, 15});
    EXPECT_NEAR(cash->PollingArray[0]->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(cash->PollingArray[0]->transform().position().y, expected.y, 1e-3f);
}

// The cake is destroyed between the request and the label's appearance, so the label cannot depend
// on reading the cake's transform when it shows. The position must survive from before.
TEST_F(CashAnimTest, CakeGoneBeforeTheLabelShowsLeavesItWhereTheCakeWas) {
    makeCashAnim(1);
    eng::Transform& at = cake({1, 2, 18});
    cash->Generate(&at, 9, 1);
    eng::destroy(at.gameObject());
    scene.frames(3);
    const eng::Vec3 expected = scene.screenOf({0, 2, 18});
    ASSERT_TRUE(cash->PollingArray[0]->gameObject().activeSelf());
    EXPECT_NEAR(cash->PollingArray[0]->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(cash->PollingArray[0]->transform().position().y, expected.y, 1e-3f);
    EXPECT_EQ(cash->PollingArray[0]->txt->text, "-$9");
}

// Follows one label through a full cycle: shown, risen, hidden, free, and shown again. Only the
// child amount rises here, so the root must keep exactly the position it was given.
TEST_F(CashAnimTest, RiseAndFadeReturnsTheLabelToThePoolAndKeepsItsPlace) {
    makeCashAnim(1, Label::AnimatedChild);
    cash->Generate(&cake({0, 1, 20}), 25, 0);
    scene.frames(2);
    CashAmount& label = *cash->PollingArray[0];
    ASSERT_TRUE(label.gameObject().activeSelf());
    const eng::Vec3 placed = label.transform().position();

    scene.frames(30);  // half-way: the amount has risen, the label itself has not moved
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_GT(label.txt->transform().localPosition().y, 30.0f);
    EXPECT_EQ(label.transform().position(), placed);

    scene.frames(32);
    EXPECT_FALSE(label.gameObject().activeSelf());
    EXPECT_EQ(cash->getFromPool(), &label);

    // Reused, the animation plays again from its start.
    cash->Generate(&cake({0, 1, 20}), 25, 0);
    scene.frames(10);
    EXPECT_TRUE(label.gameObject().activeSelf());
    // After 30 frames the amount stood above 30; if the animation resumed from its old end instead
    // of rewinding, this check would fail.
    EXPECT_LT(label.txt->transform().localPosition().y, 30.0f);
}

// Placement and animation share one transform here, so the rise must be added to the cake's screen
// point rather than replace it.
TEST_F(CashAnimTest, ALabelThatAnimatesItselfRisesFromOverTheCake) {
    makeCashAnim(1, Label::OneObject);
    const eng::Vec3 cakeAt{0, 1, -5};  // close under the camera: far below the screen's middle
    const eng::Vec3 over = scene.screenOf(cakeAt);
    const eng::Vec2 middle = scene.canvas->screenSize() * 0.5f;
    // Guards the test itself: with the cake over 300 below the middle, a label rising from the
    // screen centre would break the 120.5 limit further down.
    ASSERT_GT(middle.y - over.y, 300.0f);
    cash->Generate(&cake(cakeAt), 10, 0);
    scene.frames(2);
    CashAmount& label = *cash->PollingArray[0];
    ASSERT_TRUE(label.gameObject().activeSelf());

    std::vector<float> heights;  // over the cake's screen point, every 10 frames
    for (int i = 0; i < 5; ++i) {
        scene.frames(10);
        const eng::Vec3 at = label.transform().position();
        EXPECT_NEAR(at.x, over.x, 0.5f);
        heights.push_back(at.y - over.y);
    }
    EXPECT_GT(heights.front(), 0.0f);
    EXPECT_LE(heights.back(), 120.5f);  // risen at most the rise's height
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end())) << heights.front() << " .. " << heights.back();
    // A label that never moved would also count as sorted, so a real climb between the first and
    // last sample is required.
    EXPECT_GT(heights.back(), heights.front() + 40);
}

// Instance returns null while there is none, then keeps its first find even when a second CashAnim
// appears. Once the kept one is destroyed, the next call searches again and finds the other.
TEST_F(CashAnimTest, InstanceIsFoundOnceAndFoundAgainAfterTheSceneLosesIt) {
    EXPECT_EQ(CashAnim::Instance(), nullptr);
    makeCashAnim(1);
    EXPECT_EQ(CashAnim::Instance(), cash);
    eng::GameObject& second = world.createObject("Second");
    CashAnim& other = second.addComponent<CashAnim>();
    EXPECT_EQ(CashAnim::Instance(), cash);  // kept, not looked up again

    // The raw pointer cash must not be followed after this.
    eng::destroy(cash->gameObject());
    scene.frames(1);
    EXPECT_EQ(CashAnim::Instance(), &other);
}
