/*
 * Builds a small parts catalogue in code, makes cakes that point at it, switches parts on and off,
 * and checks which objects appear under the cake and where they stand. The fixture lays out the
 * catalogue before each test, and cakes then share it by pointer. Expected positions come from
 * walking the catalogue's own transforms by hand, so the layout the cake produces is checked
 * against an independent calculation. Errors the game code reports land in a log the tests read,
 * which is how bad names are checked.
 */
#include "game/cakes/CakeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/cakes/CupProperties.h"
#include "game/services/Fakes.h"

// A cake's view: objects only for the parts its state shows, laid out as the
// catalogue's parts would stand if the whole catalogue were under the cake.
namespace {

using game::CupProperties;
using game::CupType;
using game::ObjectType;

constexpr ObjectType Good = ObjectType::Good;

// Compares by distance, with a tolerance of 1e-5, because the two points are reached through
// different chains of float arithmetic and need not match bit for bit.
void expectNear(const eng::Vec3& a, const eng::Vec3& b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-5f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Holds one world per test, with the catalogue and its single mould in it. The mould's tree
// doubles as the reference for where parts should stand, so a test must not move anything in it.
class CakeViewTest : public ::testing::Test {
protected:
    eng::World world;
    game::testing::LogCapture log;
    game::CakeParts* parts = nullptr;
    eng::GameObject* catalogueMould = nullptr;

    // One mould, moved off the origin like a designer might: a cover with a rim
    // (a mesh of its own, so it stays one object), a cherry of two pieces under a
    // holder, a filling (a holder it rises about), a cookie turned inside its
    // holder, a squashed body, and a germ that never shows.
    void SetUp() override {
        world.makeCurrent();
        // The renderers made below refer to their material by the name "Cake", so the library has
        // to hold one under that name.
        eng::materialLibrary(world).addMaterial(eng::Material::create("Cake"));
        eng::GameObject& root = world.createUnderConstruction("Parts");
        parts = &root.addComponent<game::CakeParts>();
        catalogueMould = &world.createUnderConstruction("Round", &root.transform());
        catalogueMould->transform().setLocalPosition({0, 0.1f, 0});
        // Adds a child with the given local pose and returns it, so that it can serve as the
        // parent of the next one. Without a mesh the object is a bare holder.
        auto node = [&](const std::string& name, eng::GameObject& parent, eng::Vec3 at, bool mesh,
                        eng::Vec3 euler = eng::Vec3(0), eng::Vec3 scale = eng::Vec3(1)) -> eng::GameObject& {
            eng::GameObject& o = world.createUnderConstruction(name, &parent.transform());
            o.transform().setLocalPosition(at);
            o.transform().setLocalEulerAngles(euler);
            o.transform().setLocalScale(scale);
            if (mesh) o.addComponent<eng::MeshRenderer>().materialName = "Cake";
            return o;
        };
        eng::GameObject& cover = node("Cover_Good", *catalogueMould, {0, 0.12f, 0}, true);
        node("Rim", cover, {0, 0.12f, 0}, true);
        eng::GameObject& cherry = node("Cherry_1_Good", *catalogueMould, {0.1f, 0.5f, 0}, false);
        node("Cherry", cherry, {0, 0.05f, 0}, true);
        node("Stem", cherry, {0.02f, 0.15f, 0}, true, {0, 0, -20});
        eng::GameObject& filling = node("Filled_Good", *catalogueMould, {0, 0.04f, 0}, false);
        node("Batter", filling, {0, 0.1f, 0}, true);
        eng::GameObject& oreo = node("Oreo_1_Good", *catalogueMould, {0, 0.5f, 0}, false);
        eng::GameObject& cookie = node("Cookie", oreo, {0, 0.07f, 0}, false, {0, 0, 12});
        node("Front", cookie, {0, 0, -0.022f}, true, {90, 0, 0});
        eng::GameObject& body = node("Baked_Good", *catalogueMould, {0, 0.27f, 0}, true, {}, {1, 0.75f, 1});
        node("Lump", body, {0.08f, 0.2f, 0}, true, {}, {1, 0.6f, 1});
        eng::GameObject& germs = node("Bacteria", *catalogueMould, {0, 0.3f, 0}, false);
        node("Germ", germs, {0, 0, 0}, true).setActive(false);
        // A part that is inactive here can still be shown by a cake: Cherry_1_Good is switched off
        // by this loop and appears once asked for. The Germ differs, being inactive below its
        // part, which is why showing the bacteria makes no object.
        for (eng::Transform* t : catalogueMould->transform().children())
            t->gameObject().setActive(t->gameObject().name == "Cover_Good");
        world.markTemplate(root);
    }

    // The cake stands off the origin and is turned 30 degrees, so a mix-up of local and world
    // coordinates shows in the position checks.
    CupProperties& makeCake(const std::string& name, std::vector<std::string> shows = {}) {
        eng::GameObject& o = world.createUnderConstruction(name);
        o.transform().setPosition({1, 0, 2});
        o.transform().setEulerAngles({0, 30, 0});
        auto& cake = o.addComponent<CupProperties>();
        cake.Parts = parts;
        cake.Shows = std::move(shows);
        // Parts and Shows have to be set before this call: the tests read the cake's children
        // straight after it, without stepping a frame.
        world.finishConstruction(o);
        return cake;
    }

    // Where a catalogue object would stand if the catalogue's mould were under the cake.
    static eng::Vec3 whereInCatalogue(const CupProperties& cake, const eng::GameObject& part, const eng::GameObject& mould) {
        // Climbs from the part to the mould, applying each parent's scale, then rotation, then
        // offset. The rim starts at height 0.12, gains 0.12 from the cover and 0.1 from the mould,
        // and ends at 0.34 in the cake's space, which is (1, 0.34, 2) in the world.
        eng::Vec3 local = part.transform().localPosition();
        for (const eng::Transform* t = part.transform().parent(); t; t = t->parent()) {
            local = t->localRotation() * (t->localScale() * local) + t->localPosition();
            // Stops only after the mould's own pose is applied; leaving earlier would lose its 0.1
            // lift.
            if (t == &mould.transform()) break;
        }
        return cake.transform().transformPoint(local);
    }
    // Lists direct children that are active, in child order. A part that is hidden but not yet
    // destroyed is therefore left out.
    static std::vector<std::string> childNames(const eng::GameObject& o) {
        std::vector<std::string> out;
        for (const eng::Transform* t : o.transform().children())
            if (t->gameObject().activeSelf()) out.push_back(t->gameObject().name);
        return out;
    }
    // Counts the object itself and everything below it, active or not, which tells a destroyed
    // part from one merely hidden.
    static std::size_t treeSize(const eng::Transform& t) {
        std::size_t n = 1;
        for (const eng::Transform* c : t.children()) n += treeSize(*c);
        return n;
    }
    // The path is relative to the mould and must exist, since the result is dereferenced at once.
    eng::GameObject& inCatalogue(const std::string& path) { return catalogueMould->transform().find(path)->gameObject(); }
};

TEST_F(CakeViewTest, AFreshCakeHoldsOnlyItsCover) {
    CupProperties& cake = makeCake("Cake");
    EXPECT_EQ(childNames(cake.gameObject()), std::vector<std::string>{"Cover_Good"});
    EXPECT_EQ(treeSize(cake.transform()), 3u) << "the cake, its cover and the cover's rim";
    eng::Transform* rim = cake.transform().find("Cover_Good/Rim");
    ASSERT_TRUE(rim);
    expectNear(rim->position(), whereInCatalogue(cake, inCatalogue("Cover_Good/Rim"), *catalogueMould), "rim");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(CakeViewTest, PartsComeAndGoWithTheStateStandingWhereTheCatalogueHasThem) {
    CupProperties& cake = makeCake("Cake");
    cake.ShowPart(&CupType::Cherry_1, Good);
    cake.ShowPart(&CupType::Oreo_1, Good);
    // Shown last, the filling is also expected last among the children, although the catalogue
    // holds it before the cookie.
    cake.ShowPart(&CupType::Filled, Good);
    // The cherry's and the cookie's holders dissolve into their pieces; the
    // filling keeps its own, the pivot it rises about.
    EXPECT_EQ(childNames(cake.gameObject()),
              (std::vector<std::string>{"Cover_Good", "Cherry", "Stem", "Front", "Filled_Good"}));
    for (const char* piece : {"Cherry_1_Good/Cherry", "Cherry_1_Good/Stem", "Oreo_1_Good/Cookie/Front"}) {
        // Keeps what follows the last slash, "Front" for the cookie's piece, because pieces of a
        // dissolved holder hang directly under the cake.
        const std::string name = std::string(piece).substr(std::string(piece).rfind('/') + 1);
        eng::Transform* made = cake.transform().find(name);
        ASSERT_TRUE(made) << piece;
        expectNear(made->position(), whereInCatalogue(cake, inCatalogue(piece), *catalogueMould), piece);
        // Position alone would miss a lost turn: the stem's -20 degrees tip its up direction
        // without moving its origin.
        const eng::Vec3 catalogueUp = inCatalogue(piece).transform().rotation() * eng::Vec3(0, 1, 0);
        expectNear(made->rotation() * eng::Vec3(0, 1, 0), cake.transform().rotation() * catalogueUp, piece);
    }
    ASSERT_TRUE(cake.transform().find("Filled_Good/Batter"));

    cake.ShowPart(&CupType::Cherry_1, Good, false);
    EXPECT_EQ(childNames(cake.gameObject()), (std::vector<std::string>{"Cover_Good", "Front", "Filled_Good"}))
        << "a part that goes is hidden at once";
    world.step(1.0f / 60);
    // The six are the cake, the cover, its rim, Front, Filled_Good and Batter; the cherry and its
    // stem would make eight.
    EXPECT_EQ(treeSize(cake.transform()), 6u) << "and gone after the frame";
}

TEST_F(CakeViewTest, PaintStaysWithAPartThatComesBack) {
    CupProperties& cake = makeCake("Cake");
    const eng::Color red{1, 0, 0, 1};
    cake.isFilled = true;
    cake.ShowPart(&CupType::Baked, Good);
    cake.changeBreadColor(red, Good, 0, false);
    cake.ShowPart(&CupType::Baked, Good, false);
    EXPECT_EQ(cake.PartRenderer(cake.current()->Baked.Good), nullptr);
    // With no renderer left to ask, the colour has to come from what the cake itself remembers.
    EXPECT_EQ(cake.DrawColour(&CupType::Baked, Good), red);
    cake.ShowPart(&CupType::Baked, Good);
    eng::MeshRenderer* body = cake.PartRenderer(cake.current()->Baked.Good);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->drawColor(), red);
    EXPECT_EQ(body->drawTexture(), nullptr) << "a body colour hides the texture";
    // An exact comparison works here, since 1 and 0.75 have exact float forms.
    EXPECT_EQ(cake.transform().find("Baked_Good")->localScale(), eng::Vec3(1, 0.75f, 1));
}

// A cake placed already decorated lists what it shows besides the wrapper; a
// name its mould lacks is reported and left out.
TEST_F(CakeViewTest, APlacedCakeShowsWhatItsDesignerListed) {
    CupProperties& cake = makeCake("Display", {"Cherry_1:Good", "bacteria", "Toping_9:Good"});
    EXPECT_EQ(cake.ShownParts(), (std::vector<std::string>{"Cover:Good", "Cherry_1:Good"}));
    // The bacteria are on in the state but absent from the ShownParts list, so their switch is
    // read directly.
    EXPECT_TRUE(cake.current()->isOn(cake.current()->bacteria));
    EXPECT_EQ(childNames(cake.gameObject()), (std::vector<std::string>{"Cover_Good", "Cherry", "Stem"}))
        << "germs whose only piece never shows make no object";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Shows names 'Toping_9:Good'"), std::string::npos) << log.errors[0];
    cake.gameObject().setActive(false);
    EXPECT_TRUE(cake.ShownParts().empty()) << "a hidden cake shows nothing";
}

// A clone of a cake on show points at its own part objects: what one shows
// afterwards never touches the other's.
TEST_F(CakeViewTest, ACloneOfAShownCakeKeepsItsOwnParts) {
    CupProperties& original = makeCake("Original");
    original.ShowPart(&CupType::Cherry_1, Good);
    CupProperties& clone = world.instantiate(original);
    EXPECT_EQ(childNames(clone.gameObject()), (std::vector<std::string>{"Cover_Good", "Cherry", "Stem"}));

    clone.ShowPart(&CupType::Cherry_1, Good, false);
    clone.ShowPart(&CupType::Oreo_1, Good);
    // Lets the clone's removed cherry be destroyed, so the last check would also notice if the
    // original's pieces had gone with it.
    world.step(1.0f / 60);
    EXPECT_EQ(childNames(clone.gameObject()), (std::vector<std::string>{"Cover_Good", "Front"}));
    EXPECT_EQ(childNames(original.gameObject()), (std::vector<std::string>{"Cover_Good", "Cherry", "Stem"}));
}

// A catalogue part whose name says nothing is reported and left out; the rest load.
TEST_F(CakeViewTest, AStrayCataloguePartIsReported) {
    eng::GameObject& root = world.createUnderConstruction("OtherParts");
    auto& other = root.addComponent<game::CakeParts>();
    eng::GameObject& mould = world.createUnderConstruction("Round", &root.transform());
    world.createUnderConstruction("Sprinkles_Good", &mould.transform());
    world.createUnderConstruction("Cover_Good", &mould.transform());
    world.markTemplate(root);
    const auto& moulds = other.moulds();
    ASSERT_EQ(moulds.size(), 1u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("'Sprinkles_Good' names nothing a cake shows"), std::string::npos) << log.errors[0];
    // The stray is the first child, yet the cover gets id 0: ids number the accepted parts, and
    // counting children would have given 1.
    EXPECT_EQ(moulds[0].fresh.Cover.Good, 0) << "the parts after it keep their places";
    EXPECT_EQ(moulds[0].parts.size(), 1u);
}

}  // namespace
