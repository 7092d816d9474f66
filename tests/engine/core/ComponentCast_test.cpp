#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// A small family: a base with two kinds under it, one of which has a kind of its
// own, an unrelated component, and an interface that lives beside Component.
class Part : public eng::Component {
public:
    std::unique_ptr<eng::Component> clone() const override { return std::make_unique<Part>(*this); }
};
class Wheel : public eng::ComponentOf<Wheel, Part> {};
class SpareWheel final : public eng::ComponentOf<SpareWheel, Wheel> {};
class Door final : public eng::ComponentOf<Door, Part> {};
class Lamp final : public eng::ComponentOf<Lamp> {};
struct Switchable {
    virtual ~Switchable() = default;
};
class Switch final : public eng::ComponentOf<Switch>, public Switchable {};

class Clock final : public eng::WorldSystem {};
class Radio final : public eng::WorldSystem {};

// Each answer, asked twice (the second one comes from the kept table), against dynamic_cast.
template <class T>
void expectSameAsDynamicCast(eng::Component* c, const char* what) {
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(eng::componentCast<T>(c), dynamic_cast<T*>(c)) << what << " ask " << ask;
}

}  // namespace

TEST(ComponentCast, AnswersAsDynamicCastDoesForEveryPairOfTypes) {
    eng::World world;
    eng::GameObject& o = world.createObject("Car");
    eng::Component* parts[] = {&o.addComponent<Wheel>(), &o.addComponent<SpareWheel>(), &o.addComponent<Door>(),
                               &o.addComponent<Lamp>(), &o.addComponent<Switch>(), &o.transform()};
    for (eng::Component* c : parts) {
        const char* what = c->typeName();
        expectSameAsDynamicCast<Part>(c, what);
        expectSameAsDynamicCast<Wheel>(c, what);
        expectSameAsDynamicCast<SpareWheel>(c, what);
        expectSameAsDynamicCast<Door>(c, what);
        expectSameAsDynamicCast<Lamp>(c, what);
        expectSameAsDynamicCast<Switch>(c, what);
        expectSameAsDynamicCast<Switchable>(c, what);
        expectSameAsDynamicCast<eng::Transform>(c, what);
        EXPECT_EQ(eng::componentCast<eng::Component>(c), c);
    }
    EXPECT_EQ(eng::componentCast<Wheel>(nullptr), nullptr);
}

TEST(ComponentCast, SearchesFindKindsThroughTheirBases) {
    eng::World world;
    eng::GameObject& o = world.createObject("Car");
    Wheel& wheel = o.addComponent<Wheel>();
    SpareWheel& spare = o.addComponent<SpareWheel>();
    Door& door = o.addComponent<Door>();
    EXPECT_EQ(o.getComponents<Part>(), (std::vector<Part*>{&wheel, &spare, &door}));
    EXPECT_EQ(o.getComponents<Wheel>(), (std::vector<Wheel*>{&wheel, &spare}));
    EXPECT_EQ(world.findObjectsOfType<SpareWheel>(), (std::vector<SpareWheel*>{&spare}));
    EXPECT_EQ(world.findObjectOfType<Lamp>(), nullptr);
    // A component that comes later joins the kept search list of its kind.
    Lamp& lamp = o.addComponent<Lamp>();
    EXPECT_EQ(world.findObjectOfType<Lamp>(), &lamp);
}

TEST(WorldSystems, EachTypeFindsItsOwnSystemInEveryWorld) {
    eng::World a, b;
    EXPECT_EQ(a.system<Clock>(), nullptr);
    Clock& clock = a.addSystem<Clock>();
    EXPECT_EQ(a.system<Clock>(), &clock);
    EXPECT_EQ(a.system<Radio>(), nullptr);
    EXPECT_EQ(b.system<Clock>(), nullptr);  // another world has its own
    Radio& radio = b.addSystem<Radio>();
    EXPECT_EQ(b.system<Radio>(), &radio);
    EXPECT_EQ(a.system<Radio>(), nullptr);
    EXPECT_EQ(&a.requireSystem<Clock>(), &clock);
}
