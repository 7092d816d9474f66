#pragma once
// A small stack scene built in code: a main cake, loose cakes lying ahead on the
// track, the stack with its container, camera rig and figure, and (optionally) the
// runner and a GameManager, whose level flow stays quiet with no levels listed.
// Every cake carries one mould with a good and a bad part for each part group,
// all hidden, so a test switches on exactly the parts it needs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/cakes/CakeFollow.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/PlayerMovement.h"
#include "game/presentation/AdLoadingPanel.h"
#include "game/services/Fakes.h"
#include "tests/game/cakes/TestCatalogue.h"

namespace stacktest {

using game::CupItems;
using game::CupProperties;
using game::ObjectType;
using Group = game::Group;

// Every part group of a mould with its name, in declaration order.
inline const std::array<game::NamedGroup, 39>& partGroups() { return game::partGroups(); }

inline const game::CupType& mouldOf(const CupProperties& cake) {
    return cake.AllObjs.at(static_cast<std::size_t>(cake.Index));
}
inline game::PartId part(const CupProperties& cake, Group group, ObjectType q) {
    const CupItems& items = mouldOf(cake).*group;
    return q == ObjectType::Good ? items.Good : items.Bad;
}
// The part's own switch is on.
inline bool shown(const CupProperties& cake, Group group, ObjectType q) {
    return mouldOf(cake).isOn(part(cake, group, q));
}
inline void show(CupProperties& cake, Group group, ObjectType q, bool on = true) { cake.ShowPart(group, q, on); }
inline bool rainbowCreamShown(const CupProperties& cake) {
    for (game::PartId cream : mouldOf(cake).rainbowColor)
        if (mouldOf(cake).isOn(cream)) return true;
    return false;
}
// The parts a cake shows, as one line ("Cover.Good Baked.Good rainbow0"), so two
// cakes' dressings compare at once.
inline std::string dressing(const CupProperties& cake) {
    std::string out;
    const game::CupType& mould = mouldOf(cake);
    for (const auto& [name, group] : partGroups()) {
        if (shown(cake, group, ObjectType::Good)) out += std::string(name) + ".Good ";
        if (shown(cake, group, ObjectType::Bad)) out += std::string(name) + ".Bad ";
    }
    for (std::size_t i = 0; i < mould.rainbowColor.size(); ++i)
        if (mould.isOn(mould.rainbowColor[i])) out += "rainbow" + std::to_string(i) + " ";
    if (mould.isOn(mould.bacteria)) out += "bacteria ";
    return out;
}

// A filled and baked cake with a good body, as the gates leave it.
inline void makeBaked(CupProperties& cake) {
    cake.isFilled = true;
    cake.IsBaked = true;
    show(cake, &game::CupType::Baked, ObjectType::Good);
}

struct StackScene {
    eng::World world;
    game::testing::ServiceFakes fakes;
    game::testing::LogCapture log;
    eng::Device* device = nullptr;

    game::CupReference* stack = nullptr;
    CupProperties* mainCake = nullptr;
    eng::Transform* cakeThings = nullptr;
    game::CakeFollow* camera = nullptr;
    eng::GameObject* figure = nullptr;
    game::PlayerMovement* player = nullptr;  // with a runner only
    game::GameManager* manager = nullptr;    // with a runner only
    game::AdLoadingPanel* panel = nullptr;   // with a loading panel only
    std::vector<CupProperties*> loose;       // cakes lying on the track, in making order
    game::CakeParts* parts = nullptr;        // the catalogue every cake here is made from

    // Options, read by build().
    bool withRunner = true;
    bool withLoadingPanel = true;
    int cakeCount = 5;
    float runnerSpeed = 5;

    StackScene() {
        world.makeCurrent();
        resetStatics();
        device = &world.addSystem<eng::Device>(*eng::Device::profile("high"));
    }
    ~StackScene() { resetStatics(); }
    StackScene(const StackScene&) = delete;

    static void resetStatics() {
        game::GameManager::ResetStatics();
        game::GameData::ResetRunState();
        game::AdLoadingPanel::Instance = nullptr;
    }

    // Builds the scene and runs one frame, so every component has started.
    void build() {
        eng::GameObject* runnerObject = nullptr;
        if (withRunner) {
            runnerObject = &world.createObject("Runner");
            runnerObject->setActive(false);
            player = &runnerObject->addComponent<game::PlayerMovement>();
            player->ForwordSpeed = runnerSpeed;
            player->RampWidth = 2;
            // Swells up and back to rest: every pulse starts and ends at the rest scale.
            player->AnimBehavior = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
        }
        mainCake = &makeCake("MainCake", {0, 0.5f, 0}, runnerObject ? &runnerObject->transform() : nullptr);
        mainCake->gameObject().tag = "Player";
        mainCake->pickableCake->PickType = game::PickableCupType::None;

        cakeThings = &world.createObject("CakeThings").transform();
        eng::GameObject& rig = world.createObject("CakeCamera");
        camera = &rig.addComponent<game::CakeFollow>();
        camera->Target = &mainCake->transform();
        camera->offset = {0, 2, -3};
        figure = &world.createObject("BrideGroom");
        figure->setActive(false);

        eng::GameObject& stackObject = world.createObject("Stack");
        stackObject.setActive(false);
        stack = &stackObject.addComponent<game::CupReference>();
        stack->MainCake = &mainCake->transform();
        stack->mainCakeProperty = mainCake;
        stack->CakeThings = cakeThings;
        stack->CakeCamera = camera;
        stack->BrideGroomModel = figure;
        stackObject.setActive(true);

        // Loose cakes lie further along the track, one every two units.
        for (int i = 0; i < cakeCount; ++i)
            loose.push_back(&makeCake("Cake" + std::to_string(i), {0, 0.5f, 10.0f + 2.0f * i}, nullptr));

        if (withRunner) {
            player->CakeRef = stack;
            runnerObject->setActive(true);
            eng::GameObject& hub = world.createObject("GameManager");
            hub.setActive(false);
            manager = &hub.addComponent<game::GameManager>();
            manager->Player = player;
            hub.setActive(true);
        }
        if (withLoadingPanel) panel = &world.createObject("AdLoadingPanel").addComponent<game::AdLoadingPanel>();
        frame();
    }

    // A cake with a trigger collider, its pickup (a loose cake: IncreaseMold) and one
    // mould whose parts all start hidden.
    CupProperties& makeCake(const std::string& name, eng::Vec3 at, eng::Transform* parent) {
        eng::GameObject& o = world.createUnderConstruction(name, parent);
        o.transform().setPosition(at);
        auto& collider = o.addComponent<eng::BoxCollider>();
        collider.isTrigger = true;
        collider.size = eng::Vec3(0.3f);  // small, so cakes standing 0.7 apart never touch
        auto& pickup = o.addComponent<game::Pickable_Cup>();
        auto& cake = o.addComponent<CupProperties>();
        cake.colider = &collider;
        cake.pickableCake = &pickup;
        pickup.cakeProperty = &cake;

        cake.Parts = &catalogue();
        world.finishConstruction(o);
        return cake;
    }

    // One mould with a good and a bad part for every group, all hidden.
    game::CakeParts& catalogue() {
        if (!parts) {
            parts = &caketest::makeCatalogue(world, 1);
            eng::GameObject& mould = parts->transform().child(0)->gameObject();
            for (eng::Transform* p : mould.transform().children()) p->gameObject().setActive(false);
        }
        return *parts;
    }

    // Joins the first n loose cakes, in order.
    void join(int n) {
        for (int i = 0; i < n; ++i) stack->IncreaseMold(loose.at(static_cast<std::size_t>(i)));
    }

    std::vector<CupProperties*> onStack() const {
        std::vector<CupProperties*> out;
        for (const auto& cake : stack->AllObjsToFollow) out.push_back(cake.get());
        return out;
    }
    std::vector<CupProperties*> firstLoose(int n) const {
        return {loose.begin(), loose.begin() + n};
    }

    std::vector<int> vibrations() const {
        std::vector<int> out;
        for (const auto& v : device->vibrations())
            if (v.kind == eng::VibrationRecord::Kind::Vibrate) out.push_back(v.milliseconds);
        return out;
    }
    bool failedWith(const std::string& reason) const {
        for (const std::string& line : fakes.analytics.lines())
            if (line.size() >= reason.size() && line.compare(line.size() - reason.size(), reason.size(), reason) == 0 &&
                line.find(" Fail ") != std::string::npos)
                return true;
        return false;
    }

    void frame(float dt = 1.0f / 60) { world.step(dt); }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    void runFor(float seconds) { world.runFor(seconds); }
};

class StackFixture : public ::testing::Test, protected StackScene {};

}  // namespace stacktest
