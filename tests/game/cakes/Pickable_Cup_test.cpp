/*
 * Drives pickup contacts through a small live world and compares what a contact changed with
 * tables of expected results. A Scene builds the runner, its stack, a level and the cakes; a test
 * then dresses a cake, places a gate, records the cake's switched-on parts, makes the contact and
 * compares the parts again. Most contacts call onTriggerEnter directly, while the last tests slide
 * the stack through a gate so that the physics step raises them. A Scene resets the shared game
 * statics when it is built and when it ends, so coins or a manager from one row cannot reach the
 * next.
 */
#include "game/cakes/Pickable_Cup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CashAmount.h"
#include "game/ending/CashAnim.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/runner/ExtraPath.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/Fakes.h"
#include "game/track/MachineMovement.h"
#include "tests/game/cakes/TestCatalogue.h"

using game::CupItems;
using game::CupProperties;
using game::ObjectType;
using game::Pickable_Cup;
using Kind = game::PickableCupType;

namespace {

using Group = game::Group;

// Every part group of a mould, by its name.
Group groupOf(const char* name) {
    // The group is a pointer to a member of the mould, applied with .* in Cake::part. A misspelt
    // name in a table ends the test with this exception instead of applying a null member pointer.
    const Group group = game::groupNamed(name);
    if (!group) throw std::logic_error(std::string("no group ") + name);
    return group;
}

// What the cake carries before a gate touches it.
enum class CakeState {
    Fresh,      // nothing shown
    Filled,     // a good filling
    Decorated,  // baked good with good cream on layer one
    Repairable  // decorated, with a bad bunting for the chef to fix
};

// Gates get this colour in gate(), and the tint checks look for the same value on the cake's
// renderer, so a match shows that the paint came from the gate.
const eng::Color kGateColor{0.2f, 0.4f, 0.6f, 1};
// The amount put on the pickups: a good one shows as "$7", a bad one as "-$7", and a sold cake
// brings 7 coins.
constexpr int kAmount = 7;

// Plain pointers to objects that the Scene's world owns, so copies are cheap and refer to the same
// cake, but none may be used after the Scene has ended.
struct Cake {
    eng::GameObject* object = nullptr;
    CupProperties* props = nullptr;
    Pickable_Cup* pickup = nullptr;
    eng::BoxCollider* collider = nullptr;

    // The catalogue is built with one mould, so index 0 is the mould for all lookups here.
    game::CupType& mould() const { return props->AllObjs[0]; }
    game::PartId part(const char* group, ObjectType q) const {
        const CupItems& items = mould().*groupOf(group);
        // Any quality other than Good is read as Bad.
        return q == ObjectType::Good ? items.Good : items.Bad;
    }
    bool on(const char* group, ObjectType q) const { return mould().isOn(part(group, q)); }
    void show(const char* group, ObjectType q) const {
        // Switches the part directly, without a gate, and then tells the properties about it
        // through StateChanged. Setting the part alone would skip that notice.
        mould().setOn(part(group, q), true);
        props->StateChanged();
    }
    // Every part of the mould by name, with its own switch. Both rainbow creams
    // are one part here, so the random pick shows the same one.
    std::map<std::string, bool> parts() const {
        std::map<std::string, bool> out;
        // The index into this list doubles as the PartId given to isOn, so the list must be walked
        // in its own order and the counter must advance even for the entry that is skipped.
        const auto& looks = props->Parts->moulds()[0].parts;
        for (std::size_t i = 0; i < looks.size(); ++i) {
            const std::string name = caketest::testName(looks[i].name);
            if (name == "rainbow1") continue;
            out[name == "rainbow0" ? "rainbowColor" : name] = mould().isOn(static_cast<game::PartId>(i));
        }
        return out;
    }
    // The colour on the renderer of a part that shows.
    eng::Color tintOf(const char* group, ObjectType q) const {
        eng::MaterialPropertyBlock block;
        // A part without a renderer leaves the block empty, and the result is then a default
        // Color, as it is for a renderer that was never tinted.
        if (eng::MeshRenderer* renderer = props->PartRenderer(part(group, q))) renderer->getPropertyBlock(block);
        return block.color(eng::kColorProperty).value_or(eng::Color{});
    }
};

// "+Cherry_1.Good" for a part switched on, "-Filled.Good" for one switched off; sorted.
std::vector<std::string> changes(const std::map<std::string, bool>& before, const std::map<std::string, bool>& after) {
    std::vector<std::string> out;
    // Both maps must hold the same names, because at() throws for a name missing from the earlier
    // one. Parts that kept their switch are left out, so a contact without effect gives an empty
    // list.
    for (const auto& [name, on] : after)
        if (before.at(name) != on) out.push_back((on ? "+" : "-") + name);
    // The order is by character code: "+" comes before "-", and capitals come before small
    // letters. A rainbow gate therefore gives "+Toping_4.Good", "+rainbowColor",
    // "-FilledCream1.Good", and the expected lists in kContacts must be written in that order.
    std::sort(out.begin(), out.end());
    return out;
}

// A runner with its stack (the main cake and two joined cakes) reached through a
// GameManager that never wakes, and a one-level list whose difficulty the test sets.
// Each scene has its own world, so GameManager::Instance finds this scene's hub.
struct Scene {
    // Declared before the world, so the fakes exist before any game object does and are destroyed
    // after the last one.
    game::testing::ServiceFakes fakes;
    eng::World world{seeded()};
    // Cakes without cover textures log about it; that is not what these tests look at.
    eng::log::Sink previousSink = eng::log::setSink([](eng::log::Level, std::string_view) {});
    game::LevelProperties* level = nullptr;
    game::GameManager* manager = nullptr;
    game::PlayerMovement* runner = nullptr;
    game::CupReference* stack = nullptr;
    game::CakeParts* parts = nullptr;  // every cake's catalogue: one mould, every part hidden
    Cake mainCake;
    // Ordered from the main cake outwards, like AllObjsToFollow at the start. The stack may drop a
    // cake from its own list, but this list keeps it, so a check can still look at a cake that was
    // knocked off or sold.
    std::vector<Cake> joined;

    static eng::WorldConfig seeded() {
        eng::WorldConfig config;
        // A fixed seed makes the world's draws repeat from run to run, so a rolled result cannot
        // pass in one run and fail in the next.
        config.seed = 20261223;
        return config;
    }

    Scene() {
        // Comes first so that everything created or looked up below belongs to this world. The
        // statics are then cleared before any object exists that could be affected by what an
        // earlier scene left there.
        world.makeCurrent();
        world.addSystem<eng::Device>(*eng::Device::profile("high"));
        game::CashAnim::ResetStatics();
        game::GameManager::ResetStatics();
        game::GameData::ResetRunState();
        game::FixedTouchField::ResetStatics();
        parts = &caketest::makeCatalogue(world, 1);
        for (eng::Transform* p : parts->transform().child(0)->children()) p->gameObject().setActive(false);

        eng::GameObject& levelObject = world.createObject("L1");
        level = &levelObject.addComponent<game::LevelProperties>();
        eng::GameObject& hub = world.createObject("GameManager");
        // The hub is switched off before the manager is added, so the manager's wake-up code does
        // not run, yet its fields can be filled and read.
        hub.setActive(false);
        manager = &hub.addComponent<game::GameManager>();
        manager->Levels.emplace_back(level);

        eng::GameObject& runnerObject = world.createObject("Runner");
        runner = &runnerObject.addComponent<game::PlayerMovement>();
        runner->ForwordSpeed = 5;
        runner->TempStop = false;  // running, so a side path may take it
        manager->Player = runner;

        eng::GameObject& stackObject = world.createObject("Stack");
        stack = &stackObject.addComponent<game::CupReference>();
        stack->CakeThings = &world.createObject("CakeThings").transform();
        runner->CakeRef = stack;

        // The main cake hangs under the runner, while the joined cakes hang under CakeThings.
        // Moving the whole line therefore means moving both transforms, as runThrough does.
        mainCake = cake("MainCake", &runnerObject.transform());
        mainCake.object->tag = "Player";
        stack->MainCake = mainCake.object->transform();
        stack->mainCakeProperty = mainCake.props;
        for (int i = 0; i < 2; ++i) {
            Cake c = cake(("Joined" + std::to_string(i)).c_str(), stack->CakeThings.get());
            c.object->tag = "Player";
            // A cake on the stack must not act as a collectable. cake() sets up IncreaseMold, so
            // the kind is changed here to match what joining does.
            c.pickup->PickType = Kind::None;
            // Gives z = 0.7 and 1.4. With boxes 0.5 deep, neighbours are 0.2 apart, so the stack's
            // own cakes do not touch each other.
            c.object->transform().setPosition({0, 0, 0.7f * static_cast<float>(i + 1)});
            stack->AllObjsToFollow.emplace_back(c.props);
            joined.push_back(c);
        }
        // dress() has to be called after this step, because a bake set earlier would be lost when
        // the cakes start.
        world.step(1.0f / 60);  // the cakes start (and forget any bake)
    }
    ~Scene() {
        // Runs while the world still exists, since members are destroyed after this body. The
        // earlier log sink is therefore back in place before the world is torn down.
        game::CashAnim::ResetStatics();
        game::GameManager::ResetStatics();
        game::GameData::ResetRunState();
        eng::log::setSink(std::move(previousSink));
    }
    Scene(const Scene&) = delete;

    // A cake as the cake template lays it out: one mould whose parts all start
    // hidden, a trigger collider on a kinematic body, and its own pickup.
    Cake cake(const char* name, eng::Transform* parent = nullptr) {
        Cake c;
        c.object = &world.createObject(name, parent);
        // Kept inactive until line-up and links are complete, so the components wake with their
        // collider, catalogue and pickup already set.
        c.object->setActive(false);
        c.props = &c.object->addComponent<CupProperties>();
        c.props->Parts = parts;
        c.collider = &c.object->addComponent<eng::BoxCollider>();
        c.collider->isTrigger = true;
        c.collider->size = eng::Vec3{0.5f};
        auto& body = c.object->addComponent<eng::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        c.props->colider = c.collider;
        c.pickup = &c.object->addComponent<Pickable_Cup>();
        c.pickup->PickType = Kind::IncreaseMold;
        // The pickup and the properties point at each other: a contact goes from the pickup to the
        // cake it adds, and the stack can get from a cake back to its pickup.
        c.pickup->cakeProperty = c.props;
        c.props->pickableCake = c.pickup;
        c.object->setActive(true);
        game::CupType& mould = c.mould();
        // The second id is overwritten, so rainbowColor can no longer switch on the part named
        // rainbow1. That is why parts() may drop that name without hiding a change.
        mould.rainbowColor = {mould.rainbowColor[0], mould.rainbowColor[0]};
        return c;
    }

    // The states build on each other: Decorated is also filled, and Repairable is Decorated with
    // one more part. The flags are set along with the visible parts so that the two agree. Apply
    // it once to a fresh cake, as it switches nothing off.
    void dress(const Cake& c, CakeState state) {
        if (state == CakeState::Fresh) return;
        c.props->isFilled = true;
        if (state == CakeState::Filled) {
            c.show("Filled", ObjectType::Good);
            return;
        }
        // Baking replaces the visible filling, so "Filled" is not shown here even though isFilled
        // stays true.
        c.show("Baked", ObjectType::Good);
        c.show("FilledCream1", ObjectType::Good);
        c.props->IsBaked = true;
        c.props->isCreamed = true;
        if (state == CakeState::Repairable) c.show("Toping_1", ObjectType::Bad);
    }

    // A gate of the given kind and quality on the track, wired as its template
    // is; it has started (taken its collider) when this returns.
    Pickable_Cup& gate(Kind kind, ObjectType quality = ObjectType::Good) {
        eng::GameObject& object = world.createObject("Gate");
        // Wired while inactive, because the pickup decides on its presence as it wakes, and kind
        // and isDefined must be known by then.
        object.setActive(false);
        // Well ahead of the stack, whose front cake stands at z = 1.4, so the frame stepped below
        // cannot cause a contact before the test asks for one.
        object.transform().setPosition({0, 0, 10});
        auto& trigger = object.addComponent<eng::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {3, 2, 0.2f};
        auto& p = object.addComponent<Pickable_Cup>();
        p.PickType = kind;
        p.objType = quality;
        p.cashAnimValue = kAmount;
        p.newColor = kGateColor;
        // Decorated cakes have cream on layer one, so painting layer two gives a visible change:
        // FilledCream2 goes on and FilledCream1 goes off.
        p.layerToColor = game::CupColorLayer::second;
        // Exempts a hurdle from the difficulty roll. Without it, a hurdle gate could switch itself
        // off on waking, depending on the level.
        p.isDefined = true;
        if (kind == Kind::Fill) object.addComponent<game::MachineMovement>();
        if (kind == Kind::House) {
            p.rightDoor = &world.createObject("RightDoor", &object.transform());
            p.leftDoor = &world.createObject("LeftDoor", &object.transform());
        }
        if (kind == Kind::Sell) {
            eng::GameObject& chute = world.createObject("SellChute", &object.transform());
            // The chute and the sell point both stand at x = 3 while the cakes run at x = 0, so a
            // sold cake's x shows that it has left the track.
            chute.transform().setPosition({3, 0, 10});
            eng::GameObject& point = world.createObject("SellPoint", &chute.transform());
            point.transform().setPosition({3, 0, 12});
            p.cakeMovePoint = point.transform();
        }
        if (kind == Kind::extraPath) {
            auto& path = object.addComponent<game::ExtraPath>();
            eng::GameObject& point = world.createObject("P0", &object.transform());
            point.transform().setPosition({0, 0, 30});
            path.points = {point.transform()};
        }
        object.setActive(true);
        world.step(1.0f / 60);
        return p;
    }

    // The scene's cash labels: a pool of four "$" labels.
    game::CashAnim& cashLabels() {
        eng::GameObject& root = world.createUnderConstruction("CashLabel");
        root.addComponent<eng::RectTransform>();
        auto& label = root.addComponent<game::CashAmount>();
        eng::GameObject& amount = world.createUnderConstruction("Amount", &root.transform());
        label.txt = amount.addComponent<eng::Text>();
        world.markTemplate(root);
        eng::GameObject& o = world.createObject("CashAnim");
        auto& cash = o.addComponent<game::CashAnim>();
        cash.PrefebObj = label;
        // The slots are empty until the component starts, so this must be called before the
        // contact whose label is to be read.
        cash.PollingArray.resize(4);
        frames(1);  // start fills the pool
        return cash;
    }
    static std::vector<std::string> shown(const game::CashAnim& cash) {
        std::vector<std::string> out;
        // Empty slots and labels that are switched off are skipped, so the result holds just the
        // texts now showing.
        for (const auto& label : cash.PollingArray)
            if (label && label->gameObject().activeSelf()) out.push_back(label->txt->text);
        return out;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0f / 60);
    }
    // The last cake in the list stands farthest ahead and meets a gate first. It remains the same
    // cake after the stack has let it go.
    const Cake& front() const { return joined.back(); }
};

using Check = std::function<void(Scene& f, Pickable_Cup& gate, const Cake& touched)>;

// One contact and all it may change. partChanges is compared as a whole, so a part that changes
// without being listed fails the row just as a missing one does.
struct ContactRow {
    Kind kind;
    ObjectType quality;
    CakeState state;
    std::vector<std::string> partChanges;  // on the touched (front) cake, sorted
    bool triggerOff;                       // one-shot machine
    Check also;                            // what else the kind must have done
};

// The machine of a fill gate is pressing (idle again only after its run).
const Check kMachinePressing = [](Scene&, Pickable_Cup& g, const Cake&) {
    // The flag is false while the machine runs. The row is checked three frames, or 0.05 seconds,
    // after the contact, when the press has not yet finished.
    EXPECT_FALSE(g.getComponent<game::MachineMovement>()->flag);
};
const Check kMachineIdle = [](Scene&, Pickable_Cup& g, const Cake&) {
    // A bad filling still fills the cake but does not set the machine going.
    EXPECT_TRUE(g.getComponent<game::MachineMovement>()->flag);
};

// One contact of the front cake with a gate of each kind. Whole-stack machines act
// one frame later, so every row is looked at a few frames after the contact.
const ContactRow kContacts[] = {
    {Kind::IncreaseMold, ObjectType::Good, CakeState::Decorated, {}, false, nullptr},  // see LooseCakeJoins
    {Kind::Fill, ObjectType::Good, CakeState::Fresh, {"+Filled.Good"}, false, kMachinePressing},
    {Kind::Fill, ObjectType::Bad, CakeState::Fresh, {"+Filled.Bad"}, false, kMachineIdle},
    {Kind::Bake, ObjectType::Good, CakeState::Filled, {"+Baked.Good", "-Filled.Good"}, false, nullptr},
    {Kind::Bake, ObjectType::Bad, CakeState::Filled, {"+Baked.Bad", "-Filled.Good"}, false, nullptr},
    {Kind::ChangeColor, ObjectType::Good, CakeState::Decorated, {"+FilledCream2.Good", "-FilledCream1.Good"}, false,
     [](Scene&, Pickable_Cup&, const Cake& c) {
         // The part list shows that the layer was switched on; the colour needs this separate
         // check, because a tint is no part switch.
         EXPECT_EQ(c.tintOf("FilledCream2", ObjectType::Good), kGateColor);
     }},
    {Kind::ChangeColor, ObjectType::Bad, CakeState::Decorated, {"+FilledCream2.Bad", "-FilledCream1.Good"}, false,
     nullptr},
    {Kind::Bunties, ObjectType::Good, CakeState::Decorated, {"+Toping_1.Good"}, false, nullptr},
    {Kind::Cherry, ObjectType::Good, CakeState::Decorated, {"+Cherry_1.Good"}, false, nullptr},
    {Kind::ChocoChips, ObjectType::Good, CakeState::Decorated, {"+Choco_2.Good"}, false, nullptr},
    {Kind::ChocoStick, ObjectType::Good, CakeState::Decorated, {"+ChocoStick_1.Good"}, false, nullptr},
    {Kind::Hurdle, ObjectType::Good, CakeState::Decorated, {}, false,
     [](Scene& f, Pickable_Cup& g, const Cake& c) {
         // The runner keeps the hurdle it hit, which is also why the gate has to stay in place.
         EXPECT_EQ(f.runner->HittedHurdle.get(), &g.gameObject());
         EXPECT_EQ(f.stack->AllObjsToFollow.size(), 1u) << "the front cake is knocked off";
         EXPECT_EQ(c.object->tag, "Untagged");
         EXPECT_EQ(c.pickup->PickType, Kind::IncreaseMold) << "collectable again";
         EXPECT_TRUE(g.gameObject().activeSelf());
     }},
    {Kind::RoundTopping, ObjectType::Good, CakeState::Decorated, {"+RoundCream_1.Good"}, false, nullptr},
    {Kind::Star, ObjectType::Good, CakeState::Decorated, {"+Toping_6.Good"}, false, nullptr},
    {Kind::None, ObjectType::Good, CakeState::Decorated, {}, false,
     [](Scene& f, Pickable_Cup&, const Cake&) { EXPECT_EQ(f.stack->AllObjsToFollow.size(), 2u); }},
    {Kind::Lollipop, ObjectType::Good, CakeState::Decorated, {"+Lollipop_1.Good"}, false, nullptr},
    {Kind::House, ObjectType::Good, CakeState::Repairable, {"+Toping_1.Good", "+Toping_4.Good", "-Toping_1.Bad"},
     true, nullptr},
    {Kind::Rainbow, ObjectType::Good, CakeState::Decorated, {"+Toping_4.Good", "+rainbowColor", "-FilledCream1.Good"},
     true, nullptr},
    {Kind::extraPath, ObjectType::Good, CakeState::Decorated, {}, false,
     [](Scene& f, Pickable_Cup&, const Cake&) {
         // The gate's single path point is at z = 30, far enough away for the ride to be still
         // under way after three frames.
         EXPECT_TRUE(f.runner->TempStop) << "the runner rides the side path";
         EXPECT_FALSE(f.runner->CanMoveForword);
     }},
    {Kind::Fall, ObjectType::Good, CakeState::Decorated, {}, false,
     [](Scene& f, Pickable_Cup&, const Cake& c) {
         EXPECT_EQ(f.stack->AllObjsToFollow.size(), 1u);
         EXPECT_EQ(c.object->tag, "Untagged");
         // Unlike a cake knocked off by a hurdle, which becomes IncreaseMold, a fallen cake cannot
         // be collected again.
         EXPECT_EQ(c.pickup->PickType, Kind::None);
         EXPECT_FALSE(c.object->getComponent<eng::Rigidbody>()->isKinematic) << "it drops under physics";
     }},
    {Kind::Sprinkle, ObjectType::Good, CakeState::Decorated, {"+Toping_10.Good"}, false, nullptr},
    {Kind::Strawberry, ObjectType::Good, CakeState::Decorated, {"+Toping_9.Good"}, false, nullptr},
    {Kind::Sell, ObjectType::Good, CakeState::Decorated, {}, false,
     [](Scene& f, Pickable_Cup&, const Cake& c) {
         // An absolute total, so it depends on each row having its own Scene, whose constructor
         // clears the run state first.
         EXPECT_EQ(game::GameData::Coins(), kAmount);
         EXPECT_EQ(f.stack->AllObjsToFollow.size(), 1u);
         EXPECT_EQ(c.object->tag, "Untagged");
         EXPECT_FLOAT_EQ(c.object->transform().position().x, 3) << "carried off to the sell point";
     }},
    {Kind::RainbowTopping, ObjectType::Good, CakeState::Decorated, {"+Toping_4.Good", "+rainbowTopping.Good"}, true,
     nullptr},
    {Kind::Unicorn, ObjectType::Good, CakeState::Decorated, {"+Toping_4.Good", "+Unicorn.Good"}, true, nullptr},
    {Kind::Pumpkin, ObjectType::Good, CakeState::Decorated,
     {"+Pumpkin.Good", "+Toping_4.Good", "-FilledCream1.Good"}, true, nullptr},
    {Kind::Wings, ObjectType::Good, CakeState::Decorated, {"+Toping_4.Good", "+Wings.Good"}, true, nullptr},
    {Kind::BreadColor, ObjectType::Good, CakeState::Decorated, {}, false,
     [](Scene&, Pickable_Cup&, const Cake& c) {
         EXPECT_EQ(c.tintOf("Baked", ObjectType::Good), kGateColor);
     }},
    {Kind::Oreos, ObjectType::Good, CakeState::Decorated, {"+Oreo_1.Good"}, false, nullptr},
};

// The value passed to enumNames selects the name table by its type; the number then selects the
// name in it.
std::string nameOf(Kind kind) { return enumNames(kind).nameOf(static_cast<int>(kind)); }

}  // namespace

TEST(PickableCup, ContactTableCoversEveryKind) {
    // Counts from 0 to Oreos, so it depends on Oreos having the highest number. A kind added after
    // it is not looked for until this bound is moved.
    for (int k = 0; k <= static_cast<int>(Kind::Oreos); ++k)
        EXPECT_TRUE(std::any_of(std::begin(kContacts), std::end(kContacts),
                                [k](const ContactRow& r) { return static_cast<int>(r.kind) == k; }))
            << "no row for kind " << nameOf(static_cast<Kind>(k));
}

TEST(PickableCup, EachKindCallsItsOperationOnTheTouchedCake) {
    for (const ContactRow& row : kContacts) {
        SCOPED_TRACE(nameOf(row.kind) + " " + enumNames(row.quality).nameOf(static_cast<int>(row.quality)));
        // A new scene for each row, since a contact can drop a cake, stop the runner or add coins,
        // any of which would spoil the next row.
        Scene s;
        s.dress(s.front(), row.state);
        Pickable_Cup& g = s.gate(row.kind, row.quality);
        // Taken after gate(), which steps a frame, so that anything changed by setting up is not
        // counted as an effect of the contact.
        const auto before = s.front().parts();

        g.onTriggerEnter(*s.front().collider);
        // Machines for the whole stack act a frame after the contact; comparing at once would find
        // their cakes unchanged.
        s.frames(3);

        EXPECT_EQ(changes(before, s.front().parts()), row.partChanges);
        EXPECT_EQ(!g.colider->enabled(), row.triggerOff);
        EXPECT_TRUE(g.gameObject().activeSelf()) << "gates without canDestroy stay";
        if (row.also) row.also(s, g, s.front());
    }
}

// A bad decoration gate shakes the phone (25..39 ms) before the touched cake shows
// what it did; its good version, and the gates that only paint, do not shake.
TEST(PickableCup, BadDecorationGatesShakeThePhoneOnceAndGoodOnesDoNot) {
    const Kind shaking[] = {Kind::Fill,         Kind::Bake, Kind::Bunties,  Kind::ChocoStick,
                            Kind::ChocoChips,   Kind::Oreos, Kind::Cherry,  Kind::RoundTopping,
                            Kind::Star,         Kind::Lollipop, Kind::Sprinkle, Kind::Strawberry};
    for (Kind kind : shaking) {
        for (ObjectType quality : {ObjectType::Good, ObjectType::Bad}) {
            SCOPED_TRACE(nameOf(kind) + " " + enumNames(quality).nameOf(static_cast<int>(quality)));
            // The cakes stay undressed: the shake is expected even when the touched cake carries
            // nothing.
            Scene s;
            eng::Device& device = *s.world.system<eng::Device>();
            device.clearVibrations();
            const auto others = s.joined.front().parts();

            // No frame is stepped afterwards, so the vibration must have been requested within the
            // contact call itself.
            s.gate(kind, quality).onTriggerEnter(*s.front().collider);

            const auto& asked = device.vibrations();
            if (quality == ObjectType::Good) {
                EXPECT_TRUE(asked.empty());
            } else {
                // An assertion that ends the test, because the checks below read the first entry.
                ASSERT_EQ(asked.size(), 1u);
                EXPECT_GE(asked[0].milliseconds, 25);
                EXPECT_LT(asked[0].milliseconds, 40);
            }
            EXPECT_EQ(s.joined.front().parts(), others) << "only the touched cake changes";
        }
    }
    // These gates are tried in their bad version, the one that could be expected to shake.
    for (Kind kind : {Kind::ChangeColor, Kind::BreadColor}) {
        SCOPED_TRACE(nameOf(kind));
        Scene s;
        eng::Device& device = *s.world.system<eng::Device>();
        device.clearVibrations();
        s.gate(kind, ObjectType::Bad).onTriggerEnter(*s.front().collider);
        EXPECT_TRUE(device.vibrations().empty());
    }
}

TEST(PickableCup, EveryKindIgnoresObjectsNotTaggedPlayer) {
    for (const ContactRow& row : kContacts) {
        SCOPED_TRACE(nameOf(row.kind));
        Scene s;
        Cake stray = s.cake("Stray");  // a cake that left the stack
        stray.object->tag = "Untagged";
        // The stray stands at the origin, where the main cake is. As IncreaseMold it could join
        // the stack while frames are stepped, and the count of two below would no longer hold.
        stray.pickup->PickType = Kind::None;
        s.dress(stray, row.state);
        Pickable_Cup& g = s.gate(row.kind, row.quality);
        // Makes the test stricter: an ignored object must neither receive the effect nor cause the
        // gate to hide.
        g.canDestroy = true;
        const auto before = stray.parts();

        g.onTriggerEnter(*stray.collider);
        s.frames(3);

        EXPECT_EQ(changes(before, stray.parts()), std::vector<std::string>{});
        EXPECT_TRUE(g.colider->enabled());
        EXPECT_TRUE(g.gameObject().activeSelf());
        EXPECT_EQ(s.stack->AllObjsToFollow.size(), 2u);
        EXPECT_FALSE(s.runner->TempStop);
        EXPECT_EQ(s.runner->HittedHurdle.get(), nullptr);
    }
}

// --- Presence of obstacles ---

namespace {

// One placed pickup and whether it is still switched on after waking, given the level's
// difficulty.
struct PresenceRow {
    Kind kind;
    bool isDefined;
    int difficulty;
    bool present;
};

// A roll gives 0 to 9 and the hurdle stays when it is below the difficulty. So 0 removes each
// optional hurdle and 10 keeps each one, with 12 behaving like 10. Those are the values used here
// because their outcome does not depend on luck.
const PresenceRow kPresence[] = {
    {Kind::Hurdle, false, 0, false},  {Kind::Hurdle, false, 10, true}, {Kind::Hurdle, false, 12, true},
    {Kind::Hurdle, true, 0, true},    {Kind::Fill, false, 0, true},    {Kind::Fall, false, 0, true},
    {Kind::House, false, 0, true},
};

// An obstacle as a level layout places it: wired, then woken.
Pickable_Cup& obstacle(Scene& s, Kind kind, eng::GameObject* hurdleParent = nullptr) {
    // isDefined keeps its default, which leaves a hurdle subject to the roll. With a parent given,
    // the pickup is placed under it and the parent is what gets switched; without one, the pickup
    // switches itself.
    eng::GameObject& object = s.world.createObject("Obstacle", hurdleParent ? &hurdleParent->transform() : nullptr);
    object.setActive(false);
    auto& p = object.addComponent<Pickable_Cup>();
    p.PickType = kind;
    p.HurrdleParent = hurdleParent;
    object.setActive(true);
    return p;
}

}  // namespace

TEST(PickableCup, PresenceFollowsDifficultyOnlyForOptionalHurdles) {
    Scene s;
    for (const PresenceRow& row : kPresence) {
        SCOPED_TRACE(nameOf(row.kind) + " defined " + std::to_string(row.isDefined) + " difficulty " +
                     std::to_string(row.difficulty));
        // The pickup gets the difficulty through the manager's level list, so changing it here
        // affects the obstacles woken from now on.
        s.level->difficulty = row.difficulty;
        for (int i = 0; i < 20; ++i) {  // every roll, not a lucky one
            eng::GameObject& object = s.world.createObject("Obstacle");
            object.setActive(false);
            auto& p = object.addComponent<Pickable_Cup>();
            p.PickType = row.kind;
            p.isDefined = row.isDefined;
            // Presence is settled during this call, so the result can be read below without
            // stepping a frame.
            object.setActive(true);
            EXPECT_EQ(object.activeSelf(), row.present);
        }
    }
}

TEST(PickableCup, PresenceRollsOnceWithTheLevelDifficulty) {
    Scene s;
    s.level->difficulty = 5;
    int present = 0;
    for (int i = 0; i < 40; ++i) {
        // A copy of the generator, which foretells the draw without using it up. The obstacle then
        // takes the real one from the world.
        eng::Random predict = s.world.random();
        const bool expected = predict.range(0, 10) < 5;
        Pickable_Cup& p = obstacle(s, Kind::Hurdle);
        EXPECT_EQ(p.gameObject().activeSelf(), expected);
        // If the obstacle drew exactly once, both generators are now in the same state and give
        // the same next number. No draw or two draws would put them out of step.
        EXPECT_EQ(s.world.random().range(0, 1000000), predict.range(0, 1000000)) << "one draw per obstacle";
        present += p.gameObject().activeSelf() ? 1 : 0;
    }
    // With difficulty 5, rolls 0 to 4 keep the hurdle and 5 to 9 remove it, so about 20 of 40
    // remain. The two bounds make sure that both outcomes really occurred.
    EXPECT_GT(present, 0);
    EXPECT_LT(present, 40);
}

TEST(PickableCup, PresenceSwitchesTheHurdleParentInsteadOfThePickup) {
    Scene s;
    s.level->difficulty = 0;
    eng::GameObject& hidden = s.world.createObject("HurdleGroup");
    Pickable_Cup& p = obstacle(s, Kind::Hurdle, &hidden);
    // The parent is switched off while the pickup keeps its own switch on. activeSelf reads an
    // object's own switch and ignores its parents, so the two can be told apart.
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_TRUE(p.gameObject().activeSelf());

    // A group laid out hidden is shown by a roll that answers yes; the pickup
    // itself is not under it here, so it wakes on its own.
    s.level->difficulty = 10;
    eng::GameObject& shown = s.world.createObject("HurdleGroup2");
    shown.setActive(false);
    // Built by hand because obstacle() would put the pickup under the hidden group, where
    // switching it on would not wake it and no roll would take place.
    eng::GameObject& object = s.world.createObject("Hurdle2");
    object.setActive(false);
    auto& q = object.addComponent<Pickable_Cup>();
    q.PickType = Kind::Hurdle;
    q.HurrdleParent = &shown;
    object.setActive(true);
    EXPECT_TRUE(shown.activeSelf());
}

TEST(PickableCup, PresenceWithoutGameManagerLeavesTheObstacleAsLaidOut) {
    Scene s;
    // Destroying the hub, stepping a frame and clearing the statics together leave no manager to
    // be found, neither as an object nor through a remembered instance.
    s.world.destroy(s.manager->gameObject());
    s.frames(1);
    game::GameManager::ResetStatics();
    EXPECT_TRUE(obstacle(s, Kind::Hurdle).gameObject().activeSelf());
}

// --- Start ---

TEST(PickableCup, StartShowsTheAdIconOnlyOnRewardedMachines) {
    Scene s;
    for (bool rewarded : {false, true}) {
        eng::GameObject& object = s.world.createObject("Machine");
        object.setActive(false);
        auto& p = object.addComponent<Pickable_Cup>();
        p.PickType = Kind::Unicorn;
        p.isRewarded = rewarded;
        eng::GameObject& icon = s.world.createObject("AdIcon", &object.transform());
        // Hidden in both rounds beforehand, so the rewarded machine has to switch it on and the
        // plain one has to leave it off.
        icon.setActive(false);
        p.adIcon = &icon;
        // Not assigned to the pickup by the test; the check below shows that the pickup finds the
        // collider on its own object when it starts.
        auto& own = object.addComponent<eng::BoxCollider>();
        object.setActive(true);
        s.frames(1);
        EXPECT_EQ(icon.activeSelf(), rewarded);
        EXPECT_EQ(p.colider.get(), &own);
    }
}

// --- Hide rule ---

namespace {

// What the contact is expected to switch off: no object, the gate itself, or the gate's first
// child while the gate stays on.
enum class Hidden { Nothing, Self, FirstChild };

// hasChild says whether the test adds a model under the gate. Without one, destroyChild has
// nothing to act on and the gate hides itself instead.
struct HideRow {
    const char* what;
    Kind kind;
    bool canDestroy, destroyChild, hasChild;
    Hidden expect;
};

const HideRow kHide[] = {
    {"kept without canDestroy", Kind::Cherry, false, false, true, Hidden::Nothing},
    {"gate hides itself", Kind::Cherry, true, false, true, Hidden::Self},
    {"gate hides its first child", Kind::Cherry, true, true, true, Hidden::FirstChild},
    {"no child to hide: the gate goes", Kind::Cherry, true, true, false, Hidden::Self},
    {"inert pickup still hides", Kind::None, true, false, false, Hidden::Self},
    {"a one-shot machine hides too", Kind::House, true, true, true, Hidden::FirstChild},
    {"an obstacle stays for the revive", Kind::Hurdle, true, false, false, Hidden::Nothing},
};

}  // namespace

TEST(PickableCup, HideRuleAfterTheEffect) {
    for (const HideRow& row : kHide) {
        SCOPED_TRACE(row.what);
        Scene s;
        s.dress(s.front(), CakeState::Decorated);
        Pickable_Cup& g = s.gate(row.kind);
        eng::GameObject* firstChild = nullptr;
        if (row.hasChild) {
            firstChild = &s.world.createObject("Model", &g.transform());
            // A house gate already has its two doors as children, so the model is moved to the
            // front; otherwise a door would be the first child and would be hidden in its place.
            firstChild->transform().setAsFirstSibling();
        }
        g.canDestroy = row.canDestroy;
        g.DestroyChild = row.destroyChild;

        g.onTriggerEnter(*s.front().collider);

        // Checked straight after the contact, since hiding does not wait for a frame. Both
        // directions count: a gate that hides when it should not fails as well.
        EXPECT_EQ(!g.gameObject().activeSelf(), row.expect == Hidden::Self);
        if (firstChild) {
            EXPECT_EQ(!firstChild->activeSelf(), row.expect == Hidden::FirstChild);
        }
    }
}

TEST(PickableCup, LooseCakeJoinsAndStaysVisibleEvenWithCanDestroy) {
    for (bool canDestroy : {false, true}) {
        SCOPED_TRACE(canDestroy);
        Scene s;
        Cake loose = s.cake("Loose");
        // Moved clear of the stack before the next frame. At the origin it would overlap the main
        // cake and could join before the contact under test.
        loose.object->transform().setPosition({0, 0, 5});
        loose.pickup->canDestroy = canDestroy;
        loose.pickup->objType = ObjectType::Good;
        s.frames(1);

        loose.pickup->onTriggerEnter(*s.front().collider);

        ASSERT_EQ(s.stack->AllObjsToFollow.size(), 3u);
        // A new cake goes to the end of the list, which makes it the new front cake.
        EXPECT_EQ(s.stack->AllObjsToFollow.back().get(), loose.props);
        EXPECT_EQ(loose.object->tag, "Player");
        EXPECT_EQ(loose.pickup->PickType, Kind::None);
        // By now the kind is None, and kHide expects a None pickup with canDestroy to hide. The
        // join therefore has to be treated as an exception.
        EXPECT_TRUE(loose.object->activeSelf()) << "a stack cake is never hidden";

        // On the stack it is an inert pickup: another touch does nothing.
        loose.pickup->onTriggerEnter(*s.mainCake.collider);
        EXPECT_EQ(s.stack->AllObjsToFollow.size(), 3u);
    }
}

TEST(PickableCup, CakeSpawnerPickupStaysAfterAddingItsCake) {
    Scene s;
    Cake far = s.cake("Spawned");
    eng::GameObject& spawner = s.world.createObject("Spawner");
    auto& p = spawner.addComponent<Pickable_Cup>();
    p.PickType = Kind::IncreaseMold;
    // Here the pickup and the cake are different objects. Joining changes the pickup on the cake,
    // while the spawner's own kind stays as it was.
    p.cakeProperty = far.props;
    p.canDestroy = true;
    s.frames(1);

    p.onTriggerEnter(*s.front().collider);

    EXPECT_EQ(s.stack->AllObjsToFollow.back().get(), far.props);
    EXPECT_EQ(p.PickType, Kind::IncreaseMold);
    EXPECT_TRUE(spawner.activeSelf()) << "its kind is still IncreaseMold";
}

// A joined cake and a hurdle hit show the pickup's own cash label, in its quality.
TEST(PickableCup, CakesAndHurdlesShowTheirCashLabel) {
    for (ObjectType quality : {ObjectType::Good, ObjectType::Bad}) {
        SCOPED_TRACE(enumNames(quality).nameOf(static_cast<int>(quality)));
        const std::string label = quality == ObjectType::Good ? "$7" : "-$7";
        {
            // Each half has its own block so that the first scene is gone, and its statics are
            // reset, before the second one is built.
            Scene s;
            // The pool is filled before the contact, so a label is ready when the pickup asks for
            // one.
            game::CashAnim& cash = s.cashLabels();
            Cake loose = s.cake("Loose");
            loose.pickup->cashAnimValue = kAmount;
            loose.pickup->objType = quality;
            s.frames(1);
            loose.pickup->onTriggerEnter(*s.front().collider);
            s.frames(3);
            // Compares the full list of labels showing, so a second label would fail the test as
            // well as a wrong text.
            EXPECT_EQ(Scene::shown(cash), std::vector<std::string>{label});
        }
        {
            Scene s;
            game::CashAnim& cash = s.cashLabels();
            s.gate(Kind::Hurdle, quality).onTriggerEnter(*s.front().collider);
            s.frames(3);
            EXPECT_EQ(Scene::shown(cash), std::vector<std::string>{label});
        }
    }
}

// --- Failure handling ---

TEST(PickableCup, ContactThatCannotActChangesNothing) {
    Scene s;
    eng::GameObject& odd = s.world.createObject("Odd");  // tagged, but not a cake
    // The tag lets it past the first check, but it has no CupProperties, so there is no cake to
    // decorate.
    odd.tag = "Player";
    auto& collider = odd.addComponent<eng::BoxCollider>();
    Pickable_Cup& cherry = s.gate(Kind::Cherry);
    cherry.canDestroy = true;
    cherry.onTriggerEnter(collider);
    EXPECT_TRUE(cherry.gameObject().activeSelf()) << "a contact that could not act hides nothing";

    // No stack: the whole-stack machine keeps its trigger for a later cake.
    s.runner->CakeRef = nullptr;
    Pickable_Cup& house = s.gate(Kind::House);
    house.onTriggerEnter(*s.front().collider);
    EXPECT_TRUE(house.colider->enabled());
    Pickable_Cup& fall = s.gate(Kind::Fall);
    fall.onTriggerEnter(*s.front().collider);
    EXPECT_EQ(s.front().object->tag, "Player");
}

TEST(PickableCup, MiswiredPickupsSayWhatIsMissing) {
    std::vector<std::string> errors;  // outlives the scene, whose end puts the old sink back
    Scene s;
    // Replaces the silent sink installed by the scene and keeps errors alone, so the cake texture
    // messages at lower levels do not count.
    eng::log::setSink([&](eng::log::Level level, std::string_view line) {
        if (level == eng::log::Level::Error) errors.emplace_back(line);
    });
    Pickable_Cup& path = s.gate(Kind::extraPath);
    path.gameObject().name = "SidePathGate";
    // Removed after the gate has started, and the frame below completes the removal, so the
    // contact looks for a component that is gone.
    s.world.destroy(*path.getComponent<game::ExtraPath>());
    s.frames(1);
    Cake loose = s.cake("LooseCake");
    loose.pickup->cakeProperty = nullptr;
    s.frames(1);
    // Forgets whatever was logged while setting up, so the two entries expected below come from
    // the two contacts, in the order in which they are made.
    errors.clear();

    path.onTriggerEnter(*s.front().collider);
    loose.pickup->onTriggerEnter(*s.front().collider);

    ASSERT_EQ(errors.size(), 2u);
    // The message has to give the object's name in quotes along with the missing piece, so that
    // someone can find the object in a level.
    EXPECT_NE(errors[0].find("'SidePathGate'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ExtraPath"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'LooseCake'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("cakeProperty"), std::string::npos) << errors[1];
    EXPECT_FALSE(s.runner->TempStop);
    EXPECT_EQ(s.stack->AllObjsToFollow.size(), 2u);
}

TEST(PickableCup, HurdleWithoutJoinedCakesFailsTheRun) {
    Scene s;
    // Starting from the cake nearest the main one takes the cake ahead of it too, which the
    // assertion below confirms. The main cake is then the one left to meet the hurdle.
    s.stack->KnockMultiple(s.joined.front().object, false);
    ASSERT_TRUE(s.stack->AllObjsToFollow.empty());
    Pickable_Cup& g = s.gate(Kind::Hurdle);

    g.onTriggerEnter(*s.mainCake.collider);

    EXPECT_EQ(s.runner->HittedHurdle.get(), &g.gameObject());
    EXPECT_TRUE(g.gameObject().activeSelf()) << "hidden by the runner only when the run resumes";
    const auto lines = s.fakes.analytics.lines();
    // Compares the end of the line, so whatever stands before the event name is left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.ends_with("Fail Hurdle"); }));
    EXPECT_TRUE(s.runner->TempStop);
}

// --- Through the physics step ---

namespace {

// The line of cakes (main cake at z = 0, joined cakes 0.7 and 1.4 ahead) slides
// forward at 5 units per second through a gate at z = 10; each cake's trigger
// meets the gate's in turn, front cake first.
void runThrough(Scene& s, float distance) {
    // Moves the joined cakes and the runner with the main cake by the same amount each frame,
    // which keeps the spacing of the line.
    eng::Transform& line = *s.stack->CakeThings;
    eng::Transform& back = s.runner->transform();
    const eng::Vec3 d{0, 0, 5.0f / 60};
    // One step is 5 / 60, or about 0.083, so a distance of 14 takes about 168 frames. A cake 0.5
    // deep overlaps a gate 0.2 deep for 0.7 of travel, or about eight frames, so no cake can jump
    // over the gate. The main cake ends near z = 14, well past the gate at 10.
    for (int i = 0; i < static_cast<int>(distance / d.z); ++i) {
        line.setPosition(line.position() + d);
        back.setPosition(back.position() + d);
        s.world.step(1.0f / 60);
    }
}

}  // namespace

// A rewarded house asks for one video however many cakes pass, and the watched
// video repairs every cake of the stack.
TEST(PickableCup, HouseFiresOnceForTheWholeStack) {
    Scene s;
    for (const Cake& c : s.joined) s.dress(c, CakeState::Repairable);
    s.dress(s.mainCake, CakeState::Repairable);
    Pickable_Cup& house = s.gate(Kind::House);
    // Set after the gate has started, so it has no effect on the ad icon but is in force when the
    // first cake arrives.
    house.isRewarded = true;

    // Contacts come from the physics step here, because the point is what the second and third
    // cakes do after the first has switched the trigger off.
    runThrough(s, 14);

    EXPECT_EQ(s.fakes.ads.calls, std::vector<std::string>{"ShowRewarded GamePlay_CakeFixRoom"});
    EXPECT_FALSE(house.colider->enabled());
    // The doors have already opened although no reward has been granted yet. They turn a quarter
    // in opposite directions, and the left one's -90 degrees reads as 270.
    EXPECT_NEAR(house.rightDoor->transform().eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(house.leftDoor->transform().eulerAngles().y, 270, 0.01f);

    // Stands for the player having watched the video. The repair is looked for after a further
    // quarter of a second, since it does not happen within this call.
    s.fakes.ads.grantRewards();
    s.world.runFor(0.25);
    // The main cake is checked as well because it is held apart from the list of joined cakes and
    // could be missed by code that walks that list alone.
    for (const Cake* c : {&s.joined[0], &s.joined[1], &s.mainCake}) {
        EXPECT_TRUE(c->on("Toping_1", ObjectType::Good)) << c->object->name;
        EXPECT_FALSE(c->on("Toping_1", ObjectType::Bad)) << c->object->name;
    }
}

TEST(PickableCup, GateDecoratesEveryPassingCakeUnlessItHidesItself) {
    for (bool canDestroy : {false, true}) {
        SCOPED_TRACE(canDestroy);
        Scene s;
        for (const Cake& c : s.joined) s.dress(c, CakeState::Decorated);
        s.dress(s.mainCake, CakeState::Decorated);
        Pickable_Cup& cherry = s.gate(Kind::Cherry);
        // When true, the gate switches itself off on the first contact, and the two cakes behind
        // the front one pass an inactive object.
        cherry.canDestroy = canDestroy;

        runThrough(s, 14);

        // Holds in both rounds: the effect is applied before the gate hides, so the cake that
        // makes it disappear still gets its cherry.
        EXPECT_TRUE(s.front().on("Cherry_1", ObjectType::Good));
        EXPECT_EQ(s.joined[0].on("Cherry_1", ObjectType::Good), !canDestroy);
        EXPECT_EQ(s.mainCake.on("Cherry_1", ObjectType::Good), !canDestroy);
        EXPECT_EQ(cherry.gameObject().activeSelf(), !canDestroy);
    }
}
