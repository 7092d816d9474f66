// The shipped content: every template and level loads through the game's own
// loader with every component registered, and keeps the promises the game code
// relies on — the cake's part groups, one template per pickup kind and quality,
// machine slots with both machines, a customer ending wired inside itself, and
// levels a player can finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/EngineSetup.h"
#include "game/GameModule.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/ending/CakeDistribution.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/flow/LevelProperties.h"
#include "game/runner/ExtraPath.h"
#include "game/track/MachineActivator.h"
#include "game/track/MachineMovement.h"
#include "tests/game/cakes/StackScene.h"

namespace {

namespace fs = std::filesystem;
using game::CupItems;
using game::CupProperties;
using game::ObjectType;
using game::Pickable_Cup;
using game::PickableCupType;
using Kind = PickableCupType;

// The build supplies this folder as a macro. Template and level paths below are written relative
// to it.
const fs::path kContent = SUGARLINE_CONTENT_DIR;
constexpr float kRampWidth = 2.2f;   // the runner's half width of the track
// Used from both sides: the ending's last trigger must stop short of this distance, and each
// level's road must run at least this far past its finish line. Changing it moves both limits
// together.
constexpr float kEndingRoom = 25.0f; // road needed past the finish for the customer ending
constexpr float kRoadHalf = 2.45f;   // half width of the road slab
constexpr int kRunCameraPriority = 20;
const char* const kEndingTemplate = "prefabs/ending/CustomerEnding.json";
// Kinds are walked by casting 0 to 25, which relies on the enum running without gaps from 0. A
// kind added after those needs this count raised, or its templates and its use in levels go
// unchecked.
constexpr int kKindCount = 26;

// The initialiser of a function-local static runs once per process, so each fixture set-up can
// call this while the component registry is filled a single time.
void registerEverything() {
    static bool done = [] {
        eng::registerEngineComponents(eng::ComponentRegistry::instance());
        game::registerGameComponents(eng::ComponentRegistry::instance());
        return true;
    }();
    (void)done;
}

// A world set up as the game runs it, reading the shipped content folder.
class ContentWorld : public ::testing::Test {
protected:
    // Components are registered before anything is loaded, because content names the components it
    // is made of. Problems in the material file are kept, not reported here, so a bad material
    // fails the library test instead of stopping the set-up of the others.
    void SetUp() override {
        registerEverything();
        eng::EngineSetup setup;
        setup.contentRoot = kContent;
        setup.device = eng::Device::profile("high");
        eng::installStandardSystems(world, setup);
        problems = eng::materialLibrary(world).loadFile(kContent / "materials.json");
    }

    eng::Resources& resources() { return eng::Resources::of(world); }

    // The template at `path`; a failed load fails the test with the loader's message.
    eng::GameObject* load(const std::string& path) {
        eng::ContentResult r = resources().loadTemplate(path);
        // ADD_FAILURE records the failure and carries on, so the caller receives null and has to
        // check it before use. The error pointer may itself be unset, hence the fallback text
        // built from the path.
        if (!r) {
            ADD_FAILURE() << (r.error ? r.error->text() : path + ": no object and no error");
            return nullptr;
        }
        return r.object;
    }

    eng::World world;
    std::vector<std::string> problems;
};

// Returns paths relative to the content root with forward slashes on each platform, the form the
// loader is given. Which extensions count is decided by isContentFile, not by this function's
// name. A missing folder makes the directory iterator throw.
std::vector<std::string> jsonFilesUnder(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / dir))
        if (entry.is_regular_file() && eng::isContentFile(entry.path()))
            out.push_back(fs::relative(entry.path(), kContent).generic_string());
    // Directory iteration has no specified order; sorting keeps the order of loads and of failure
    // messages the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// This name also goes into template paths, so changing it for a kind without renaming that kind's
// Good and Bad files breaks their loads.
std::string kindName(Kind kind) { return enumNames(kind).nameOf(static_cast<int>(kind)); }

// Climbs the parent chain from the object. The ancestor itself counts as inside, and a null object
// gives false, so an unset reference fails a wiring check instead of crashing it.
bool isDescendant(const eng::GameObject* object, const eng::GameObject& ancestor) {
    for (const eng::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Looks at direct children, not deeper ones. With duplicate names the first child wins, and null
// means there is none.
eng::GameObject* childNamed(const eng::GameObject& parent, const std::string& name) {
    for (eng::Transform* child : parent.transform().children())
        if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}

// --- Materials and loading ---

TEST_F(ContentWorld, MaterialLibraryLoadsWithoutProblems) {
    for (const std::string& p : problems) ADD_FAILURE() << p;
    eng::MaterialLibrary& library = eng::materialLibrary(world);
    for (const char* name : {"Road", "RoadBound", "Sky", "Hand", "Tray", "CakeSponge", "CreamVanilla"})
        EXPECT_TRUE(library.material(name)) << "the game names the material " << name;
    EXPECT_TRUE(library.material("Sky")->hasTexture(eng::kRampTexProperty)) << "the sky is painted from _RampTex";
}

TEST_F(ContentWorld, EveryTemplateAndLevelLoadsAndNamesKnownMaterials) {
    std::vector<std::string> files = jsonFilesUnder("prefabs");
    for (const std::string& f : jsonFilesUnder("levels")) files.push_back(f);
    // Without a minimum count, an empty or misplaced folder would let the loop below pass having
    // checked nothing.
    ASSERT_GT(files.size(), 50u);
    eng::MaterialLibrary& library = eng::materialLibrary(world);
    for (const std::string& file : files) {
        eng::GameObject* root = load(file);
        if (!root) continue;
        for (auto* r : root->getComponentsInChildren<eng::MeshRenderer>(true))
            EXPECT_TRUE(library.material(r->materialName))
                << file << ": '" << r->gameObject().name << "' names the unknown material '" << r->materialName << "'";
    }
}

// --- The cake ---

// What a catalogue part looks like: the shape and material of each of its meshes.
std::multiset<std::string> looks(const game::CakeParts::Part& part) {
    // Each mesh becomes a "shape:material" string. A multiset ignores the order of the pieces but
    // keeps repeats, so two equal spheres differ from one. Size, pose and colour are not part of
    // the string: parts that differ in nothing else compare as the same look.
    std::multiset<std::string> out;
    auto add = [&](const game::CakeParts::Mesh& mesh) {
        out.insert(std::string(enumNames(mesh.shape.kind).nameOf(static_cast<int>(mesh.shape.kind))) + ":" +
                   mesh.materialName);
    };
    // A part may have a mesh of its own, meshes on its pieces, or both; whatever is present goes
    // into the same set.
    if (part.mesh) add(*part.mesh);
    for (const auto& piece : part.pieces)
        if (piece.mesh) add(*piece.mesh);
    return out;
}

TEST_F(ContentWorld, CakeHasEveryPartGroupOfEveryMouldInTwoDifferentLooks) {
    eng::GameObject* cake = load("prefabs/cake.json");
    ASSERT_TRUE(cake);
    auto* props = cake->getComponent<CupProperties>();
    ASSERT_TRUE(props);
    ASSERT_TRUE(props->Parts) << "the cake is made from the part catalogue";
    const auto& moulds = props->Parts->moulds();
    ASSERT_GE(moulds.size(), 2u) << "at least two moulds";
    ASSERT_GE(props->Index, 0);
    ASSERT_LT(props->Index, static_cast<int>(moulds.size()));

    for (std::size_t m = 0; m < moulds.size(); ++m) {
        // A mould's groups hold part ids, and an id is an index into the parts list of that same
        // mould. Ids of one mould must not be used on the list of another.
        const game::CupType& mould = moulds[m].fresh;
        const auto& parts = moulds[m].parts;
        SCOPED_TRACE("mould " + mould.Name);
        EXPECT_EQ(mould.shown, static_cast<int>(m) == props->Index) << "only the current mould shows";
        for (const auto& [name, member] : game::partGroups()) {
            // The table pairs each group's name with a pointer to member, so one loop reaches the
            // whole set of groups without naming them one by one.
            const CupItems& group = mould.*member;
            SCOPED_TRACE(name);
            // This has to stop the test on failure: the lines below index the parts list with both
            // ids.
            ASSERT_TRUE(group.Good < parts.size() && group.Bad < parts.size());
            EXPECT_NE(group.Good, group.Bad);
            EXPECT_NE(looks(parts[group.Good]), looks(parts[group.Bad])) << "a bad part must look spoiled";
            // A fresh cake is an empty wrapper: every other part waits for a gate.
            EXPECT_EQ(mould.isOn(group.Good), std::string(name) == "Cover");
            EXPECT_FALSE(mould.isOn(group.Bad));
        }
        // The topping slots start at their first-cream variants.
        EXPECT_EQ(mould.Toping_2, mould.Cherry_1);
        // A slot and the group it starts at must hold the same pair of ids, good and bad alike, so
        // switching a part on through the slot reaches the group's own part.
        EXPECT_EQ(mould.Toping_3, mould.Choco_2);
        EXPECT_EQ(mould.Toping_4, mould.ChocoStick_1);
        EXPECT_EQ(mould.Toping_5, mould.RoundCream_1);
        EXPECT_EQ(mould.Toping_7, mould.Lollipop_1);
        // Tinted parts carry a mesh of their own; the filling rises to a scale of one.
        for (const CupItems* tinted : {&mould.Baked, &mould.FilledCream1, &mould.FilledCream2, &mould.FilledCream3})
            for (game::PartId part : {tinted->Good, tinted->Bad})
                EXPECT_TRUE(parts[part].mesh) << parts[part].name << " is tinted through its renderer";
        // A filling flattened into its pieces would have no single transform to scale, so its root
        // must be kept; the next check fixes the full size at one on each axis.
        EXPECT_TRUE(parts[mould.Filled.Good].keepsRoot) << "the filling rises about its root";
        EXPECT_EQ(parts[mould.Filled.Good].pose.scale, eng::Vec3(1));
        // The germs are a single id with no good and bad pair, so the group loop above does not
        // cover them and they get a range check of their own.
        ASSERT_LT(mould.bacteria, parts.size());
        EXPECT_FALSE(mould.isOn(mould.bacteria));
        // Two creams are the minimum, and the first two must be different parts within the list.
        // Further creams are allowed but not examined here.
        ASSERT_GE(mould.rainbowColor.size(), 2u);
        EXPECT_TRUE(mould.rainbowColor[0] < parts.size() && mould.rainbowColor[1] < parts.size());
        EXPECT_NE(mould.rainbowColor[0], mould.rainbowColor[1]);
    }
}

TEST_F(ContentWorld, CakeIsAPlayerTaggedPickupWithItsCoverWiring) {
    eng::GameObject* cake = load("prefabs/cake.json");
    ASSERT_TRUE(cake);
    auto* props = cake->getComponent<CupProperties>();
    auto* pickup = cake->getComponent<Pickable_Cup>();
    auto* box = cake->getComponent<eng::BoxCollider>();
    ASSERT_TRUE(props && pickup && box);
    EXPECT_EQ(cake->tag, "Player");
    EXPECT_TRUE(box->isTrigger);
    // These checks compare addresses: the cake and its pickup must refer to each other and to the
    // collider on the same object, not to equal-looking components elsewhere.
    EXPECT_EQ(props->colider.get(), box);
    EXPECT_EQ(props->pickableCake.get(), pickup);
    EXPECT_EQ(pickup->PickType, Kind::IncreaseMold);
    EXPECT_EQ(pickup->cakeProperty.get(), props);
    EXPECT_FALSE(pickup->canDestroy) << "a joined cake must stay visible";
    EXPECT_FALSE(cake->getComponent<eng::Rigidbody>()) << "joining adds the body the stack wants";

    ASSERT_EQ(props->CoverTextures.size(), 6u);
    eng::MaterialLibrary& library = eng::materialLibrary(world);
    for (const std::string& name : props->CoverTextures)
        EXPECT_TRUE(library.texture(name)) << "cover texture " << name;
    ASSERT_TRUE(props->Parts);
    // The cake stores the cover as a name. The lookup turns it into a mould index and a part id,
    // which must come out as mould 0 and that mould's good cover.
    const auto cover = props->Parts->find(props->coverRendrer);
    ASSERT_TRUE(cover) << props->coverRendrer;
    const auto& first = props->Parts->moulds()[cover->first];
    EXPECT_EQ(cover->first, 0u);
    EXPECT_EQ(cover->second, first.fresh.Cover.Good);
    EXPECT_TRUE(first.parts[cover->second].mesh) << "the cover texture goes on the wrapper's own renderer";
}

// A cake on the track carries only what it shows: a fresh one is its wrapper
// and its shadow, whatever the catalogue holds.
TEST_F(ContentWorld, FreshCakeIsAHandfulOfObjects) {
    // This test needs a live copy, not the loaded template, because it counts the objects a cake
    // in the world really carries.
    eng::ContentResult made = resources().instantiate("prefabs/cake.json");
    ASSERT_TRUE(made) << (made.error ? made.error->text() : "");
    auto* props = made.object->getComponent<CupProperties>();
    ASSERT_TRUE(props);
    const auto renderers = made.object->getComponentsInChildren<eng::MeshRenderer>(true);
    // One renderer for the shadow and three for the wrapper make four. A higher count means that
    // hidden parts are being built as objects too.
    EXPECT_EQ(renderers.size(), 4u) << "the shadow and the three meshes of the wrapper";
    EXPECT_EQ(props->ShownParts(), std::vector<std::string>{"Cover:Good"});
    EXPECT_TRUE(props->CoverRenderer());
}

// --- Pickups and machines ---

Pickable_Cup* pickupOf(eng::GameObject& root) {
    // A pickup on the root wins over nested ones; otherwise the first one the search finds is
    // taken, and null means there is none. For items with several pickups the result therefore
    // depends on the order of their children.
    if (auto* p = root.getComponent<Pickable_Cup>()) return p;
    auto all = root.getComponentsInChildren<Pickable_Cup>(true);
    return all.empty() ? nullptr : all.front();
}

// Kinds whose effect reads the gate's quality: their Bad template must be a bad gate.
bool qualityMatters(Kind kind) {
    // Kinds that fall to the default may carry either quality in both of their templates. A kind
    // missing from this list loses the quality check on its templates, and a slot whose bad
    // machine is of that kind fails the machine test.
    switch (kind) {
        case Kind::Fill: case Kind::Bake: case Kind::ChangeColor: case Kind::Bunties: case Kind::Cherry:
        case Kind::ChocoChips: case Kind::ChocoStick: case Kind::RoundTopping: case Kind::Star:
        case Kind::Lollipop: case Kind::Sprinkle: case Kind::Strawberry: case Kind::BreadColor: case Kind::Oreos:
            return true;
        default:
            return false;
    }
}

TEST_F(ContentWorld, EveryPickupKindHasAGoodAndABadTemplate) {
    // With 26 kinds and two qualities this visits 52 files, such as
    // prefabs/pickups/Fill_Good.json. A file that does not load is reported by load() and skipped.
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        for (const char* quality : {"Good", "Bad"}) {
            const std::string path = "prefabs/pickups/" + kindName(kind) + "_" + quality + ".json";
            SCOPED_TRACE(path);
            eng::GameObject* root = load(path);
            if (!root) continue;
            Pickable_Cup* p = pickupOf(*root);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->PickType, kind);
            if (qualityMatters(kind)) {
                EXPECT_EQ(p->objType, std::string(quality) == "Good" ? ObjectType::Good : ObjectType::Bad);
            }
            auto* box = p->getComponent<eng::BoxCollider>();
            ASSERT_TRUE(box) << "the pickup's own trigger volume";
            EXPECT_TRUE(box->isTrigger);
            // canDestroy may be set on one-shot kinds and on None. For the remaining kinds it must
            // be off, since the cakes behind the first one still have to pass the gate.
            EXPECT_FALSE(p->canDestroy && !Pickable_Cup::IsOneShot(kind) && kind != Kind::None)
                << "a gate that hides itself decorates the front cake only";
            // Wiring that belongs to one kind is checked here. A failed ASSERT in a case leaves
            // the whole test, so the kinds after it are not looked at until it is repaired.
            switch (kind) {
                case Kind::Fill:
                    // The pickup's own quality decides, not the file name. A bad filler needs no
                    // press, so nothing is asked of it.
                    if (p->objType == ObjectType::Good) {
                        auto* press = p->getComponent<game::MachineMovement>();
                        ASSERT_TRUE(press) << "a good filler presses as cakes pass";
                        EXPECT_TRUE(press->Handle);
                    }
                    break;
                case Kind::House:
                    EXPECT_TRUE(p->rightDoor && p->leftDoor);
                    break;
                case Kind::Sell:
                    ASSERT_TRUE(p->cakeMovePoint);
                    EXPECT_TRUE(p->cakeMovePoint->parent()) << "a sold cake first jumps to the point's parent";
                    break;
                // The braces give path a scope of its own. Without them the later case labels
                // would jump past its initialisation, which C++ does not allow.
                case Kind::extraPath: {
                    auto* path = p->getComponent<game::ExtraPath>();
                    ASSERT_TRUE(path) << "the runner rides the ExtraPath of the pickup's own object";
                    EXPECT_GE(p->transform().childCount(), 2u) << "the route is the entry's children";
                    break;
                }
                // These five kinds share one rule: the marker exists but starts switched off, so
                // something at run time has to switch it on.
                case Kind::Rainbow: case Kind::RainbowTopping: case Kind::Unicorn: case Kind::Pumpkin:
                case Kind::Wings:
                    ASSERT_TRUE(p->adIcon);
                    EXPECT_FALSE(p->adIcon->activeSelf()) << "the video marker shows only on rewarded machines";
                    break;
                case Kind::IncreaseMold:
                    EXPECT_EQ(p->cakeProperty.get(), root->getComponent<CupProperties>());
                    break;
                default:
                    break;
            }
        }
    }
}

TEST_F(ContentWorld, MachineSlotsHoldAGoodAndABadMachine) {
    const std::vector<std::string> slots = jsonFilesUnder("prefabs/machines");
    // Keeps the loop from passing on an empty folder; at least two slot templates are expected.
    ASSERT_GE(slots.size(), 2u);
    for (const std::string& file : slots) {
        SCOPED_TRACE(file);
        eng::GameObject* root = load(file);
        if (!root) continue;
        auto* slot = root->getComponent<game::MachineActivator>();
        ASSERT_TRUE(slot);
        // Both variants are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(slot->GoodVariant && slot->BadVariant);
        EXPECT_NE(slot->GoodVariant.get(), slot->BadVariant.get());
        // A reference that leads out of the template would point at an object the slot does not
        // own, so both machines must lie within the slot's own subtree.
        EXPECT_TRUE(isDescendant(slot->GoodVariant.get(), *root) && isDescendant(slot->BadVariant.get(), *root));
        Pickable_Cup* good = pickupOf(*slot->GoodVariant);
        Pickable_Cup* bad = pickupOf(*slot->BadVariant);
        ASSERT_TRUE(good && bad);
        EXPECT_TRUE(good->objType == ObjectType::Good) << "the good machine does good";
        // Bad quality alone is not enough: the kind must also read it. A Rainbow machine marked
        // Bad fails here, because qualityMatters is false for it and it could not spoil a cake.
        EXPECT_TRUE(bad->objType == ObjectType::Bad && qualityMatters(bad->PickType)) << "the bad machine spoils";
    }
}

// --- The customer ending ---

// The ending's triggers, each leading from any state to the state of its name.
const std::vector<std::string>& reactionTriggers() {
    // The same string serves as parameter name and as state name, so an entry added here needs
    // both on the animator of each customer.
    static const std::vector<std::string> names{"Catch", "dance", "Yell", "Eat", "CakeOnFace", "HeadDown", "Throw"};
    return names;
}

// Every pose value of a transform's subtree, to see whether an animation moved it.
std::vector<float> poseOf(const eng::Transform& root) {
    // Lists nine numbers per transform: position, angles and scale, so three transforms give 27.
    // The walk uses its own stack and visits in the same order each time, which lets two lists be
    // compared entry by entry as long as the hierarchy has not changed between them.
    std::vector<float> out;
    std::vector<const eng::Transform*> open{&root};
    while (!open.empty()) {
        const eng::Transform* t = open.back();
        open.pop_back();
        for (const eng::Vec3& v : {t->localPosition(), t->localEulerAngles(), t->localScale()})
            out.insert(out.end(), {v.x, v.y, v.z});
        for (const eng::Transform* child : t->children()) open.push_back(child);
    }
    return out;
}

// One value that differs by more than 0.001 is enough. Only the common length is compared, so both
// lists should come from the same unchanged subtree.
bool movedApart(const std::vector<float>& a, const std::vector<float>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-3f) return true;
    return false;
}

TEST_F(ContentWorld, CustomerEndingIsWiredInsideItself) {
    eng::GameObject* root = load(kEndingTemplate);
    ASSERT_TRUE(root);
    auto* ending = root->getComponent<game::CustomerEndingRef>();
    ASSERT_TRUE(ending);
    // A reference may be a component or a game object, so it is tried as a component first and
    // then as an object. A null reference stays null through both casts and counts as not inside.
    auto inside = [&](const eng::Object* o) {
        auto* c = dynamic_cast<const eng::Component*>(o);
        return isDescendant(c ? &c->gameObject() : dynamic_cast<const eng::GameObject*>(o), *root);
    };

    ASSERT_EQ(ending->allRamps.size(), 4u);
    // The template stands at the origin, so a z value here is a distance past the finish line.
    float previousZ = 0;  // the finish line
    for (std::size_t i = 0; i < ending->allRamps.size(); ++i) {
        SCOPED_TRACE("ramp " + std::to_string(i));
        game::CakeDistribution* ramp = ending->allRamps[i].get();
        ASSERT_TRUE(ramp);
        EXPECT_TRUE(inside(ramp));
        EXPECT_EQ(ramp->isLast, i + 1 == ending->allRamps.size()) << "only the last ramp reacts to the main cake";
        const game::Ramp& parts = ramp->ramp;
        ASSERT_TRUE(parts.rampMaterial && parts.rampCollider && parts.customer && parts.DeliveryCakePos && parts.anim);
        ASSERT_TRUE(ramp->ThrowPoint && ramp->cakeSplat);
        // The references have different types. Naming the base type in the list lets one loop test
        // them, as a plain braced list of mixed pointer types would not compile.
        for (const eng::Object* o : std::initializer_list<const eng::Object*>{
                 parts.rampMaterial.get(), parts.customer.get(), parts.DeliveryCakePos.get(), parts.anim.get(),
                 ramp->ThrowPoint.get(), ramp->cakeSplat.get()})
            EXPECT_TRUE(inside(o));
        EXPECT_FALSE(ramp->cakeSplat->activeSelf()) << "the splat shows only where a thrown cake lands";
        EXPECT_EQ(&parts.anim->gameObject(), parts.customer.get()) << "the customer's own animator";

        // The trigger tells its own object only: it must sit with the CakeDistribution.
        const eng::BoxCollider& trigger = *parts.rampCollider;
        // A box on a child or on a neighbour would raise its event on the wrong object, so the two
        // owners are compared by address.
        EXPECT_EQ(&trigger.gameObject(), &ramp->gameObject());
        EXPECT_TRUE(trigger.isTrigger);
        const eng::Bounds b = trigger.bounds();
        EXPECT_LE(b.min.x, -kRoadHalf);
        EXPECT_GE(b.max.x, kRoadHalf) << "spans the road: every cake of the line meets it";
        EXPECT_LE(b.min.y, 0.0f);
        EXPECT_GE(b.max.y, 2.4f) << "reaches the main cake in the hands";
        // Each trigger must start more than 0.5 after the end of the one before. The first is
        // measured from the finish line; if one ended at z 6, the next would have to start beyond
        // 6.5.
        EXPECT_GT(b.min.z, previousZ + 0.5f) << "ramps in order along the road, apart from each other";
        previousZ = b.max.z;
        EXPECT_LT(b.max.z, kEndingRoom);

        // The customer stands beside the road, facing it, on alternating sides.
        const eng::Vec3 at = parts.customer->transform().position();
        // With a half road of 2.45, the customer's distance from the centre line must lie between
        // 2.85 and 4: clear of the slab but still close to it.
        EXPECT_GT(std::abs(at.x), kRoadHalf + 0.4f);
        EXPECT_LT(std::abs(at.x), 4.0f);
        if (i > 0) {
            const float before = ending->allRamps[i - 1]->ramp.customer->transform().position().x;
            // The product of two x positions is negative just when they lie on opposite sides of
            // the centre line.
            EXPECT_LT(at.x * before, 0) << "customers alternate left and right";
        }
        // The figure looks along its local negative z axis, so that axis is turned by its
        // rotation. Facing the road means that x of the look and x of the place have opposite
        // signs: a customer at x 3 must look towards negative x.
        const eng::Vec3 facing = parts.customer->transform().rotation() * eng::Vec3(0, 0, -1);
        EXPECT_LT(facing.x * at.x, 0) << "the customer looks towards the road";
        // A delivered cake rests beside the road, out of every trigger.
        EXPECT_GT(std::abs(parts.DeliveryCakePos->position().x), kRoadHalf + 0.3f);
    }

    // The reaction phase: every designer reference but the on-screen splat, which the scene wires.
    ASSERT_TRUE(ending->customerCamera && ending->giftBoxAnim && ending->playerPoint && ending->throwPoint &&
                ending->flame && ending->heart && ending->bangPoint && ending->eatableCake && ending->SecondCustomer &&
                ending->cakeSplat && ending->eatCakeSplat && ending->stackPos);
    // These three stay unset in the template and are the exception to the wiring rule above; a
    // value here would mean the template points at something outside itself.
    EXPECT_FALSE(ending->Splat || ending->SplatTop || ending->SplatBottom) << "the scene's canvas owns the splat";
    // Each of these props is off in the template and gets switched on during the ending. The
    // second customer is held as an animator, so its object is taken for the check.
    for (const eng::GameObject* hidden : {ending->customerCamera.get(), ending->giftBoxAnim.get(), ending->flame.get(),
                                          ending->heart.get(), ending->eatableCake.get(), ending->cakeSplat.get(),
                                          ending->eatCakeSplat.get(), &ending->SecondCustomer->gameObject()}) {
        EXPECT_TRUE(inside(hidden)) << hidden->name;
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name << " waits for its reaction";
    }
    for (const eng::Transform* point : {ending->playerPoint.get(), ending->throwPoint.get(), ending->bangPoint.get(),
                                        ending->stackPos.get()})
        EXPECT_TRUE(inside(point)) << point->gameObject().name;
    auto* camera = ending->customerCamera->getComponent<eng::VirtualCamera>();
    ASSERT_TRUE(camera);
    EXPECT_GT(camera->priority, kRunCameraPriority) << "the customer camera takes over from the run camera";
    EXPECT_TRUE(camera->lookAt) << "it frames the last customer";

    // The runner stops just past the last ramp, so the main cake, carried ahead of it,
    // crosses the last trigger before the walk ends.
    const eng::Bounds last = ending->allRamps.back()->ramp.rampCollider->bounds();
    const eng::Vec3 stop = ending->playerPoint->position();
    EXPECT_EQ(stop.x, 0.0f);
    // The stop must lie between the near face of the last trigger and one unit past its far face.
    // Stopping short of the near face could leave the main cake undelivered.
    EXPECT_GT(stop.z, last.min.z);
    EXPECT_LT(stop.z, last.max.z + 1.0f);
    // Left-over cakes pile up beside the last ramp, out of its trigger.
    const eng::Vec3 pile = ending->stackPos->position();
    // Beyond 2.75 from the centre the pile is clear of the road slab, and within 2 units in z it
    // stays level with the last ramp.
    EXPECT_GT(std::abs(pile.x), kRoadHalf + 0.3f);
    EXPECT_NEAR(pile.z, last.center().z, 2.0f);
}

TEST_F(ContentWorld, EveryCustomerPlaysEachReactionTrigger) {
    std::vector<std::string> complaints;
    // setSink hands back the sink it replaces, which has to be kept for later. The lambda writes
    // to a local vector by reference, so it must be uninstalled before that vector goes away. Each
    // line is copied into a string because a view does not own its text.
    eng::log::Sink previous = eng::log::setSink([&](eng::log::Level level, std::string_view line) {
        if (level != eng::log::Level::Info) complaints.emplace_back(line);
    });
    eng::ContentResult clone = resources().instantiate(kEndingTemplate);
    ASSERT_TRUE(clone) << (clone.error ? clone.error->text() : "");
    auto* ending = clone.object->getComponent<game::CustomerEndingRef>();
    ASSERT_TRUE(ending && ending->SecondCustomer);
    // The props' own animators bind when they show: no track of theirs may miss its part.
    for (eng::GameObject* shown : {&ending->SecondCustomer->gameObject(), ending->heart.get(), ending->flame.get(),
                                   ending->giftBoxAnim.get()})
        shown->setActive(true);
    // Five animators are driven in turn: the second customer's and one for each of the four ramps.
    std::vector<eng::Animator*> customers{ending->SecondCustomer.get()};
    for (const auto& ramp : ending->allRamps) customers.push_back(ramp->ramp.anim.get());
    // Lets the new clone and the props just switched on start up, so that the customers are
    // already in Idle when the checks begin.
    world.runFrames(2);

    for (eng::Animator* customer : customers) {
        // Customers may share a name, so the parent's name is added to tell in a failure message
        // which one it was.
        SCOPED_TRACE(customer->gameObject().transform().parent()->gameObject().name + "/" + customer->gameObject().name);
        EXPECT_EQ(customer->currentState(), "Idle");
        for (const std::string& trigger : reactionTriggers()) {
            SCOPED_TRACE(trigger);
            ASSERT_TRUE(customer->hasParameter(trigger));
            ASSERT_TRUE(customer->hasState(trigger));
            // Puts the customer back to Idle and runs a frame before the rest pose is taken.
            // Without this the pose left by the previous reaction would be the reference, and a
            // reaction that does not move could still seem to.
            customer->play("Idle");
            world.runFrames(1);
            const std::vector<float> rest = poseOf(customer->transform());
            customer->setTrigger(trigger);
            // One frame is enough for the trigger to be taken up, and the state is checked before
            // the movement is.
            world.runFrames(1);
            EXPECT_EQ(customer->currentState(), trigger);
            // At 60 frames a second these 18 frames are the 0.3 seconds named in the message
            // below.
            world.runFrames(18);
            EXPECT_TRUE(movedApart(rest, poseOf(customer->transform()))) << "a visible move within 0.3 s";
        }
        // A catch goes back to standing idle; the reactions loop or hold to the end of the level.
        customer->setTrigger("Catch");
        // Gives the catch three seconds at 60 frames a second to play out and return to Idle on
        // its own; no play() call helps it here.
        world.runFrames(180);
        EXPECT_EQ(customer->currentState(), "Idle");
    }
    // The old sink comes back before the collected lines are reported. Messages logged while the
    // clone is destroyed below are no longer collected.
    eng::log::setSink(previous);
    for (const std::string& line : complaints) ADD_FAILURE() << line;
    world.destroy(*clone.object);
    world.runFrames(1);
}

// The shipped ending in play: a runner stopped at the finish line with a line of
// cakes walks through it, and physics alone (no hand-delivered trigger events)
// hands out one cake per ramp, piles the rest and brings the main cake to the
// last customer, whose camera then takes over.
TEST(CustomerEndingInPlay, HandsOutTheLineOfCakesToTheCustomersAndThePile) {
    // This test does not use the ContentWorld fixture, so it has to register the components itself
    // before the ending can be loaded.
    registerEverything();
    const int joined = 6;  // three ramps take one each, three go onto the pile
    // The options are read by build(), so the cake count and speed must be set before that call;
    // later changes to them have no effect on the scene.
    stacktest::StackScene s;
    s.cakeCount = joined;
    s.runnerSpeed = 6;
    s.build();
    eng::materialLibrary(s.world).loadFile(kContent / "materials.json");
    // The scene is built in code and has no content folder of its own. It must be set before the
    // ending is instantiated by its relative path.
    eng::Resources::of(s.world).setContentRoot(kContent);
    auto& body = s.player->gameObject().addComponent<eng::Rigidbody>();  // as the game's runner
    // A kinematic body is placed by the game's own movement and not by forces, and with gravity
    // off the runner stays at its height.
    body.isKinematic = true;
    body.useGravity = false;
    s.player->rigidbody = &body;
    s.join(joined);
    // Cakes that were never baked count as spoiled at the finish, so the joined cakes and the main
    // cake are given a good body before the ending starts.
    for (CupProperties* cake : s.onStack()) stacktest::makeBaked(*cake);
    stacktest::makeBaked(*s.mainCake);
    // Taken before the ending runs, because the ending takes cakes off the stack. This copy keeps
    // the original order for the checks at the end.
    const std::vector<CupProperties*> line = s.onStack();  // back = front cake
    s.player->CanMoveForword = true;
    // Lets the run begin and the line of cakes follow before the position of the front cake is
    // read for the finish line.
    s.frames(2);

    // The run ends with the front cake at the finish line, where the ending stands.
    const float finishZ = line.back()->transform().position().z + 0.3f;
    eng::ContentResult placed = eng::Resources::of(s.world).instantiate(kEndingTemplate);
    ASSERT_TRUE(placed) << (placed.error ? placed.error->text() : "");
    // The whole ending moves with its root, so the distances checked in the template now count
    // from this finish line. It is placed before the next frame runs, so no trigger is met at the
    // origin.
    placed.object->transform().setPosition({0, 0, finishZ});
    auto* ending = placed.object->getComponent<game::CustomerEndingRef>();
    ASSERT_TRUE(ending);
    // The manager must know the ending, and the runner's normal run must be held, before
    // OnEndingStart takes over the walk.
    s.manager->customerEnding = ending;
    s.player->TempStop = true;
    ending->OnEndingStart();
    s.runFor(9.0f);

    const auto& ramps = ending->allRamps;
    // The last ramp is left out because it receives the main cake. With six cakes and four ramps,
    // ramp 0 gets line[5], ramp 1 line[4] and ramp 2 line[3]: the front cake goes first.
    for (std::size_t i = 0; i + 1 < ramps.size(); ++i) {
        SCOPED_TRACE("ramp " + std::to_string(i));
        EXPECT_EQ(line[line.size() - 1 - i]->transform().parent(), ramps[i]->ramp.DeliveryCakePos.get());
        // A served ramp has its collider switched off, so the cakes that come after pass it
        // without setting it off again.
        EXPECT_FALSE(ramps[i]->ramp.rampCollider->enabled());
    }
    const eng::Vec3 pile = ending->stackPos->position();
    // For six cakes and four ramps p runs from 0 to 2, and the index from line[2] down to line[0].
    // The pile therefore grows in the order of arrival, at heights 0, 0.5 and 1 above its base.
    for (std::size_t p = 0; p + ramps.size() - 1 < line.size(); ++p) {
        const eng::Vec3 at = line[line.size() - ramps.size() - p]->transform().position();
        EXPECT_NEAR(at.x, pile.x, 1e-3f) << "piled cake " << p;
        EXPECT_NEAR(at.y - pile.y, 0.5f * static_cast<float>(p), 1e-3f) << "piled cake " << p;
    }
    EXPECT_TRUE(ramps.back()->isMainCake) << "the main cake reaches the last customer";
    EXPECT_EQ(s.mainCake->transform().parent(), ramps.back()->ramp.DeliveryCakePos.get());
    EXPECT_TRUE(ending->customerCamera->activeSelf()) << "the reaction phase began";
    EXPECT_NEAR(s.player->transform().position().z, ending->playerPoint->position().z, 0.05f);
}

// --- Levels ---

struct Trigger {
    // A direct child of Track. One item can add several triggers, and this pointer is what tells
    // volumes of the same item from those of a neighbour.
    const eng::GameObject* item;  // the placed track item it belongs to
    const Pickable_Cup* pickup;   // null for other trigger volumes
    eng::Bounds bounds;
};

struct LevelView {
    const eng::GameObject* track = nullptr;
    const eng::GameObject* finish = nullptr;
    std::vector<Trigger> triggers;
    // Stays 0 when no slab is found, so a level without a road fails the checks for room after the
    // finish.
    float roadEnd = 0;
};

// Gathers what the layout tests need from one loaded level. Missing pieces leave null or empty
// fields and raise no failure here, so callers have to check track and finish before using them.
// The pointers belong to the level and must not outlive it.
LevelView viewOf(const eng::GameObject& level) {
    LevelView view;
    view.track = childNamed(level, "Track");
    view.finish = childNamed(level, "FinishLine");
    if (const eng::GameObject* road = childNamed(level, "Road"))
        for (auto* r : road->getComponentsInChildren<eng::MeshRenderer>(true))
            if (r->materialName == "Road")
                view.roadEnd = std::max(view.roadEnd, r->transform().position().z + r->shape.size.z / 2);
    // Without a track there is nothing to collect, but the finish line and road end found so far
    // are still returned.
    if (!view.track) return view;
    for (eng::Transform* item : view.track->transform().children())
        for (auto* box : item->gameObject().getComponentsInChildren<eng::BoxCollider>(true))
            if (box->isTrigger)
                view.triggers.push_back({&item->gameObject(), box->getComponent<Pickable_Cup>(), box->bounds()});
    return view;
}

class Levels : public ContentWorld {
protected:
    // The base set-up comes first because it creates the systems and the content root that load()
    // needs. A failed ASSERT here keeps the test body from running. Children of the list without
    // LevelProperties are passed over.
    void SetUp() override {
        ContentWorld::SetUp();
        eng::GameObject* list = load("levels/levels.json");
        ASSERT_TRUE(list);
        for (eng::Transform* child : list->transform().children())
            if (auto* props = child->gameObject().getComponent<game::LevelProperties>()) levels.push_back(props);
    }
    std::vector<game::LevelProperties*> levels;
};

TEST_F(Levels, LevelListNamesSixLevelsThatLoad) {
    // More than six entries are accepted; the naming rule below fixes the first six as L1 to L6 in
    // list order.
    ASSERT_GE(levels.size(), 6u);
    eng::MaterialLibrary& library = eng::materialLibrary(world);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        game::LevelProperties& level = *levels[i];
        SCOPED_TRACE(level.gameObject().name);
        // The shipped levels come first, in order; every entry is named after its file.
        if (i < 6) {
            EXPECT_EQ(level.gameObject().name, "L" + std::to_string(i + 1));
        }
        const std::string stem = "levels/" + level.gameObject().name;
        // The stored path must be built from the entry's own name with one of two extensions: for
        // L1, levels/L1.json or levels/L1.level.
        EXPECT_TRUE(level.Path == stem + ".json" || level.Path == stem + ".level") << level.Path;
        // The game drops the extension before loading, as its level loading does.
        EXPECT_TRUE(load(game::LevelProperties::CutAtFirstDot(level.Path)));
        ASSERT_TRUE(level.StartingPosition);
        // The start marker must hang directly under its entry, so it cannot be shared with another
        // level.
        EXPECT_EQ(level.StartingPosition->parent(), &level.transform());
        EXPECT_EQ(level.StartingPosition->position(), eng::Vec3(0)) << "the track starts at the origin";
        EXPECT_TRUE(library.texture(level.RoadTexture)) << level.RoadTexture;
        EXPECT_GT(level.RewardedCash, 0);
        EXPECT_GE(level.skyNumber, 0);
    }
}

// Which step of the decoration a kind belongs to; toppings need cream, cream needs a body.
int decorationStep(Kind kind) {
    // Steps run from 1 to 4. 0 means that the kind has no place in the order, and the caller
    // relies on that to skip it. BreadColor is such a kind although its quality matters.
    switch (kind) {
        case Kind::Fill: return 1;
        case Kind::Bake: return 2;
        case Kind::ChangeColor: case Kind::Rainbow: return 3;
        case Kind::Bunties: case Kind::Cherry: case Kind::ChocoChips: case Kind::ChocoStick: case Kind::RoundTopping:
        case Kind::Star: case Kind::Lollipop: case Kind::Sprinkle: case Kind::Strawberry: case Kind::Oreos:
            return 4;
        default: return 0;
    }
}

TEST_F(Levels, LayoutsCanBePlayedFromStartToFinish) {
    for (game::LevelProperties* props : levels) {
        const std::string path = game::LevelProperties::CutAtFirstDot(props->Path);
        SCOPED_TRACE(path);
        eng::GameObject* level = load(path);
        ASSERT_TRUE(level);
        const LevelView view = viewOf(*level);
        ASSERT_TRUE(view.track) << "placed items live under Track";
        ASSERT_TRUE(view.finish) << "a FinishLine object ends the level";
        const float finishZ = view.finish->transform().position().z;
        auto* finishBox = view.finish->getComponent<eng::BoxCollider>();
        ASSERT_TRUE(finishBox && finishBox->isTrigger) << "the finish line is a trigger volume";
        // The finish box must reach from -2.2 to 2.2 at least, so the runner cannot pass beside
        // it.
        EXPECT_GE(finishBox->bounds().max.x, kRampWidth);
        EXPECT_LE(finishBox->bounds().min.x, -kRampWidth);
        EXPECT_GE(view.roadEnd, finishZ + kEndingRoom) << "road for the customer ending";

        int looseCakes = 0;
        // Maps a decoration step to the nearest z at which a gate of that step begins.
        std::map<int, float> firstOfStep;
        for (const Trigger& t : view.triggers) {
            SCOPED_TRACE(t.item->name);
            // Every volume can be reached by a cake inside the track and lies before the finish;
            // inert display cakes (kind None) may stand beside the road.
            const bool inert = t.pickup && t.pickup->PickType == Kind::None;
            // The volume has to share some width with the track. One from x 2.0 to 3.0 passes,
            // while one from 2.3 to 3.0 is out of reach and fails.
            EXPECT_TRUE(inert || (t.bounds.min.x < kRampWidth && t.bounds.max.x > -kRampWidth)) << "off the track";
            EXPECT_GT(t.bounds.min.z, 1.0f) << "nothing acts on the cakes at the start";
            EXPECT_LT(t.bounds.max.z, finishZ);
            // Trigger volumes without a pickup have to meet the placement rules above, but take no
            // part in the counts and the order below.
            if (!t.pickup) continue;
            if (t.pickup->PickType == Kind::IncreaseMold && t.pickup->objType == ObjectType::Good) ++looseCakes;
            if (int step = decorationStep(t.pickup->PickType)) {
                // Triggers come in the order of the track's children, not by distance. emplace
                // stores the first gate of a step and leaves an existing entry alone, so the
                // minimum has to be taken by hand when fresh is false.
                auto [it, fresh] = firstOfStep.emplace(step, t.bounds.min.z);
                if (!fresh) it->second = std::min(it->second, t.bounds.min.z);
            }
        }
        EXPECT_GE(looseCakes, 6);

        // A cake never baked counts as spoiled at the finish, so every loose cake must
        // come before a fill that a bake follows, or before a rainbow machine (which
        // gives every cake a body).
        float lastFillBeforeBake = 0, lastBake = 0, lastRainbow = 0;
        // Finding the last bake needs a pass of its own: whether a fill still has a bake after it
        // can be decided only when that value is final.
        for (const Trigger& t : view.triggers)
            if (t.pickup && t.pickup->PickType == Kind::Bake) lastBake = std::max(lastBake, t.bounds.min.z);
        for (const Trigger& t : view.triggers) {
            if (!t.pickup) continue;
            // The fill must end before the last bake begins. With fills starting at 30 and 80 and
            // the last bake at 60, the second fill does not count and the result is 30.
            if (t.pickup->PickType == Kind::Fill && t.bounds.max.z < lastBake)
                lastFillBeforeBake = std::max(lastFillBeforeBake, t.bounds.min.z);
            if (t.pickup->PickType == Kind::Rainbow) lastRainbow = std::max(lastRainbow, t.bounds.min.z);
        }
        for (const Trigger& t : view.triggers)
            if (t.pickup && t.pickup->PickType == Kind::IncreaseMold && t.pickup->objType == ObjectType::Good) {
                // The later of the two machines is the deadline. With the usable fill at 30 and a
                // rainbow machine at 90, a loose cake ending at 85 still passes. A level with
                // neither leaves both at 0, so each loose cake fails.
                EXPECT_LT(t.bounds.max.z, std::max(lastFillBeforeBake, lastRainbow))
                    << t.item->name << " can never be baked";
            }
        // Must hold before the reads below: operator[] on a map inserts 0 for a missing step, and
        // the comparisons would then run on a made-up position.
        ASSERT_EQ(firstOfStep.size(), 4u) << "fill, bake, cream and toppings all appear";
        // The order is checked on the first gate of each step. Later gates may come in any order,
        // for example a second fill after the creams.
        EXPECT_LT(firstOfStep[1], firstOfStep[2]) << "fill before bake";
        EXPECT_LT(firstOfStep[2], firstOfStep[3]) << "bake before cream";
        EXPECT_LT(firstOfStep[3], firstOfStep[4]) << "cream before toppings";

        // Volumes of different items never overlap: a cake meets one thing at a time.
        for (std::size_t a = 0; a < view.triggers.size(); ++a)
            for (std::size_t b = a + 1; b < view.triggers.size(); ++b)
                if (view.triggers[a].item != view.triggers[b].item) {
                    // Each pair is compared once, since b starts after a. Volumes of one item may
                    // overlap each other, as the parts of a single machine can.
                    EXPECT_FALSE(view.triggers[a].bounds.overlaps(view.triggers[b].bounds))
                        << view.triggers[a].item->name << " overlaps " << view.triggers[b].item->name;
                }
    }
}

TEST_F(Levels, EveryLevelMarksItsFinishLineForTheEnding) {
    // The customer ending is placed at the End marker; its origin is the finish line.
    eng::GameObject* ending = load(kEndingTemplate);
    ASSERT_TRUE(ending);
    auto* ref = ending->getComponent<game::CustomerEndingRef>();
    ASSERT_TRUE(ref && ref->playerPoint && !ref->allRamps.empty());
    // Finds how far the ending extends past its origin: the runner's stop or the far face of a
    // ramp trigger, whichever is farther.
    float reach = ref->playerPoint->position().z;
    for (const auto& ramp : ref->allRamps) reach = std::max(reach, ramp->ramp.rampCollider->bounds().max.z);

    for (game::LevelProperties* props : levels) {
        SCOPED_TRACE(props->gameObject().name);
        eng::GameObject* end = childNamed(props->gameObject(), "End");
        ASSERT_TRUE(end) << "an End marker next to Start";
        eng::GameObject* level = load(game::LevelProperties::CutAtFirstDot(props->Path));
        ASSERT_TRUE(level);
        const LevelView view = viewOf(*level);
        ASSERT_TRUE(view.finish);
        // The marker sits in the level list and the finish line in the level's own file. They are
        // kept by hand in two places, so they are compared exactly; moving one without the other
        // would put the ending off the finish line.
        EXPECT_EQ(end->transform().position(), view.finish->transform().position());
        // The reach is a distance from the finish line, so adding it to the finish position gives
        // the last z that the ending needs.
        EXPECT_LT(view.finish->transform().position().z + reach, view.roadEnd) << "the ending stands on the road";
    }
}

TEST_F(Levels, SidePathRidesMeetNoOtherVolumeAndEndOnTheTrack) {
    int paths = 0;
    for (game::LevelProperties* props : levels) {
        eng::GameObject* level = load(game::LevelProperties::CutAtFirstDot(props->Path));
        ASSERT_TRUE(level);
        const LevelView view = viewOf(*level);
        for (const Trigger& t : view.triggers) {
            if (!t.pickup || t.pickup->PickType != Kind::extraPath) continue;
            ++paths;
            SCOPED_TRACE(props->gameObject().name + "/" + t.item->name);
            auto* path = t.pickup->getComponent<game::ExtraPath>();
            ASSERT_TRUE(path);
            // The route starts at the pickup itself and goes through its children in their order,
            // so reordering the children changes the ride.
            std::vector<eng::Vec3> route = {t.pickup->transform().position()};
            for (eng::Transform* p : t.pickup->transform().children()) route.push_back(p->position());
            EXPECT_LE(std::abs(route.back().x), kRampWidth) << "the ride ends on the track";
            // The hands carry the main cake through the ride: the space it sweeps
            // (a generous box over the runner) must not set anything off.
            for (std::size_t i = 0; i + 1 < route.size(); ++i)
                for (int s = 0; s <= 20; ++s) {
                    // Each leg is sampled at 21 points with both ends included. A leg of 10 units
                    // is tested every 0.5 units, which is less than the box's depth of 1, so boxes
                    // along z leave no gaps.
                    const eng::Vec3 at = route[i] + (route[i + 1] - route[i]) * (static_cast<float>(s) / 20);
                    // The box is 0.7 wide, spans heights 0.3 to 2.4 above the route, and reaches 1
                    // unit forward in z, where the cake is carried. It does not turn with the
                    // route.
                    const eng::Bounds carried{at + eng::Vec3(-0.35f, 0.3f, 0.0f), at + eng::Vec3(0.35f, 2.4f, 1.0f)};
                    for (const Trigger& other : view.triggers)
                        if (other.item != t.item) {
                            // The path's own item is left out because the ride starts at that
                            // pickup and would report itself.
                            EXPECT_FALSE(carried.overlaps(other.bounds)) << "the ride passes through " << other.item->name;
                        }
                }
        }
    }
    // Counts rides over the whole list of levels, so the sweep above cannot pass for lack of side
    // paths.
    EXPECT_GE(paths, 3);
}

TEST_F(Levels, TogetherUseEveryPickupKind) {
    std::set<Kind> used;
    for (game::LevelProperties* props : levels) {
        eng::GameObject* level = load(game::LevelProperties::CutAtFirstDot(props->Path));
        ASSERT_TRUE(level);
        // Collects from the whole level, including the pickups nested in machine slots, so a kind
        // counts as used even if it appears only as one variant of a slot.
        for (auto* p : level->getComponentsInChildren<Pickable_Cup>(true)) used.insert(p->PickType);
    }
    for (int k = 0; k < kKindCount; ++k)
        EXPECT_TRUE(used.count(static_cast<Kind>(k))) << kindName(static_cast<Kind>(k)) << " is in no level";
}

TEST_F(Levels, LayoutsComeAliveWithoutAGameAround) {
    // A level cloned into a bare world runs its components' start-up and a second
    // of play: every reference they follow must be wired.
    for (game::LevelProperties* props : levels) {
        SCOPED_TRACE(props->Path);
        // A fresh clone is used because a loaded template does not run. The path is cut as in the
        // game, so the loader resolves the extension here too.
        eng::ContentResult clone = resources().instantiate(game::LevelProperties::CutAtFirstDot(props->Path));
        ASSERT_TRUE(clone) << (clone.error ? clone.error->text() : "");
        world.runFrames(60);
        // The two switches must differ, which rules out both a slot with no machine and one with
        // two at the same spot.
        for (auto* slot : clone.object->getComponentsInChildren<game::MachineActivator>(true))
            EXPECT_NE(slot->GoodVariant->activeSelf(), slot->BadVariant->activeSelf()) << "one machine per slot";
        // The level is removed before the next one is made, so that layouts standing at the same
        // origin do not set off each other's triggers.
        world.destroy(*clone.object);
        world.runFrames(1);
    }
}

}  // namespace
