/*
 * Checks how the stored hand and jewellery selections dress a pair of hands. Each test settles the
 * shop's item list, builds the shop, then the hands, and reads back which pieces are switched on
 * and the colour of the skin material. The table tests write a selection to the store and call the
 * change handler directly. The others let the hands' first frame or a press in the shop bring the
 * change about.
 */
#include "game/meta/HandManager.h"

#include <gtest/gtest.h>

#include "engine/graphics/MaterialLibrary.h"
#include "tests/game/meta/ShopScene.h"

using game::BuyState;

namespace {

constexpr eng::Color kDefault{1, 0.8f, 0.7f}, kChanged{0.6f, 0.4f, 0.3f};

// A shop with eight hand looks and six jewellery items, and the hands it dresses.
class HandManagerTest : public shoptest::ShopScene {
protected:
    game::HandManager* hands = nullptr;
    eng::MaterialPtr skin;

    void SetUp() override {
        ShopScene::SetUp();
        // Eight looks make 0 to 7 valid selections. build() reads tabs once, so a test that wants
        // a shorter list must change it before that call.
        tabs[0].assign(8, {BuyState::Unlocked});
        tabs[1].assign(6, {BuyState::Unlocked});
        skin = std::make_shared<eng::Material>("HandSkin");
        // The name must match handMaterial in makeHands(). The test keeps its own pointer to read
        // the colour back.
        eng::materialLibrary(world).addMaterial(skin);
    }
    void makeHands() {
        eng::GameObject& o = world.createObject("Hands");
        // Stays inactive until the fields are set, so the hands wake with their pieces in place.
        o.setActive(false);
        hands = &o.addComponent<game::HandManager>();
        auto piece = [&](const char* name) { return &world.createObject(name, &o.transform()); };
        hands->Nails = piece("Nails");
        hands->Tattos = {piece("Tattoo1"), piece("Tattoo2")};
        hands->lowerBangle = piece("Lower");
        hands->UpperBangle = piece("Upper");
        hands->ThumbRing = piece("Thumb");
        hands->MiddleRing = piece("Middle");
        hands->defaultHandColor = kDefault;
        hands->ChangedHandColor = kChanged;
        hands->handMaterial = "HandSkin";
        o.setActive(true);
    }
    bool on(const eng::Ref<eng::GameObject>& o) { return o->activeSelf(); }
};

}  // namespace

TEST_F(HandManagerTest, EachHandLookShowsItsNailsTattoosAndSkin) {
    struct Row {
        int selection;
        bool nails, tattoos, changed;
    };
    const Row rows[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                        {3, true, true, false},   {4, false, true, true},  {5, true, true, true},
                        {7, true, true, true}};
    build();
    makeHands();
    // One pair of hands goes through the whole table, so a row also checks that the look before it
    // was cleared: going from 3 to 4 must switch the nails off.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selection);
        prefs().setInt("HandsSlected", row.selection);
        hands->OnHandChange();
        EXPECT_EQ(on(hands->Nails), row.nails);
        EXPECT_EQ(on(hands->Tattos[0]), row.tattoos);
        EXPECT_EQ(on(hands->Tattos[1]), row.tattoos);
        EXPECT_EQ(skin->color(), row.changed ? kChanged : kDefault);
    }
}

TEST_F(HandManagerTest, EachJewellerySelectionShowsItsBanglesAndRings) {
    struct Row {
        int selection;
        bool lower, upper, rings;
    };
    const Row rows[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                        {3, true, true, false},   {4, false, false, true}, {5, true, true, true}};
    build();
    makeHands();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selection);
        prefs().setInt("JewellerySlected", row.selection);
        hands->OnJewlleryChange();
        EXPECT_EQ(on(hands->lowerBangle), row.lower);
        EXPECT_EQ(on(hands->UpperBangle), row.upper);
        EXPECT_EQ(on(hands->ThumbRing), row.rings);
        EXPECT_EQ(on(hands->MiddleRing), row.rings);
    }
}

TEST_F(HandManagerTest, HandSelectionSevenPastTheShopsLooksFallsBackToThePlainHand) {
    tabs[0].assign(6, {BuyState::Unlocked});  // a shop with six looks has no item 7
    prefs().setInt("HandsSlected", 7);
    // The shop comes first so that its six items exist when the hands start. 7 lies outside 0 to
    // 5, so look 0 shows.
    build();
    makeHands();
    frame();
    EXPECT_FALSE(on(hands->Nails));
    EXPECT_FALSE(on(hands->Tattos[0]));
    EXPECT_EQ(skin->color(), kDefault);
}

TEST_F(HandManagerTest, StartAppliesTheStoredSelectionsAndASelectionInTheShopShowsAtOnce) {
    prefs().setInt("HandsSlected", 7);
    prefs().setInt("JewellerySlected", 4);
    build();
    makeHands();
    frame();  // start
    EXPECT_TRUE(on(hands->Nails));
    EXPECT_TRUE(on(hands->Tattos[0]));
    EXPECT_EQ(skin->color(), kChanged);
    EXPECT_TRUE(on(hands->ThumbRing));
    EXPECT_FALSE(on(hands->lowerBangle));

    // The shop opens on its stored selections, then the player picks the plain hand and the lower bangle.
    open();
    // These items are Unlocked, so a press selects them without coins. Hands go from 7 to 0 and
    // jewellery from 4 to 1, which swaps the rings for the lower bangle.
    button(0, 0).BuyBtn();
    button(1, 1).BuyBtn();
    EXPECT_FALSE(on(hands->Nails));
    EXPECT_EQ(skin->color(), kDefault);
    EXPECT_TRUE(on(hands->lowerBangle));
    EXPECT_FALSE(on(hands->ThumbRing));

    // Hidden hands hear nothing; shown again, they follow the shop once more.
    hands->gameObject().setActive(false);
    button(0, 1).BuyBtn();
    // Look 1 has nails, and activeSelf() reads the piece's own flag, so false means the press was
    // not followed, not merely that the parent is hidden.
    EXPECT_FALSE(on(hands->Nails));
    hands->gameObject().setActive(true);
    button(0, 3).BuyBtn();
    EXPECT_TRUE(on(hands->Nails));
    EXPECT_TRUE(on(hands->Tattos[0]));
}
