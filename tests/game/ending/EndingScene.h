#pragma once
// A small customer ending built on the stack scene: a row of ramps, each with its
// surface, trigger, customer (whose animator moves to a state named after each
// reaction trigger), rest point, throw point and splat; the ending with its pile
// base, cameras and props; and the reaction panel with its two button sets and
// countdown. Cakes reach a ramp through deliver(), which sends the ramp's trigger
// the cake that the stack's follow line would bring there first.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ending/CakeDistribution.h"
#include "game/ending/CashAnim.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "tests/game/cakes/StackScene.h"

namespace endingtest {

using game::CupProperties;

// The reaction triggers; each leads from any state to the state of the same name.
inline const std::vector<std::string>& reactionTriggers() {
    static const std::vector<std::string> names{"Catch", "dance", "Yell", "Eat", "CakeOnFace", "HeadDown", "Throw"};
    return names;
}

inline eng::AnimatorController customerController() {
    eng::AnimatorController controller;
    controller.states.push_back({"Idle", {}, 1});
    for (const std::string& name : reactionTriggers()) {
        controller.parameters.push_back({name, eng::AnimatorParameterType::Trigger});
        controller.states.push_back({name, {}, 1});
        eng::AnimatorTransition t;
        t.from = eng::AnimatorTransition::kAnyState;
        t.to = name;
        t.conditions.push_back({name, eng::ConditionMode::If, 0});
        controller.transitions.push_back(t);
    }
    return controller;
}

struct EndingScene : stacktest::StackScene {
    std::vector<game::CakeDistribution*> ramps;
    game::CustomerEndingRef* ending = nullptr;
    game::EndingAnimPanel* panel = nullptr;
    eng::GameObject* hands = nullptr;
    eng::GameObject* customerCamera = nullptr;
    eng::Image* screenSplat = nullptr;  // the GameManager's Splat

    int rampCount = 3;

    void buildEnding() {
        build();
        hands = &world.createObject("Hands", &player->transform());
        player->Hands = hands;

        eng::GameObject& endingObject = world.createObject("CustomerEnding");
        endingObject.setActive(false);
        ending = &endingObject.addComponent<game::CustomerEndingRef>();
        auto child = [&](const std::string& name, eng::Vec3 at, bool active = true) -> eng::GameObject& {
            eng::GameObject& o = world.createObject(name, &endingObject.transform());
            o.transform().setPosition(at);
            o.setActive(active);
            return o;
        };
        for (int i = 0; i < rampCount; ++i) {
            const float z = 30.0f + 4.0f * i;
            eng::GameObject& rampObject = child("Ramp" + std::to_string(i), {0, 0, z});
            auto& trigger = rampObject.addComponent<eng::BoxCollider>();
            trigger.isTrigger = true;
            auto& surface = rampObject.addComponent<eng::MeshRenderer>();
            surface.setSharedMaterial(eng::Material::create("Ramp", eng::Color(0.2f, 0.4f, 0.6f, 1)));
            auto& ramp = rampObject.addComponent<game::CakeDistribution>();
            eng::GameObject& customer = world.createObject("Customer", &rampObject.transform());
            customer.transform().setPosition({3, 0, z});
            auto& anim = customer.addComponent<eng::Animator>();
            anim.setController(customerController());
            eng::GameObject& rest = world.createObject("DeliveryCakePos", &rampObject.transform());
            rest.transform().setPosition({2, 1, z});
            eng::GameObject& throwPoint = world.createObject("ThrowPoint", &rampObject.transform());
            throwPoint.transform().setPosition({6, 0, z});
            eng::GameObject& splat = world.createObject("cakeSplat", &rampObject.transform());
            splat.setActive(false);
            ramp.ramp = {&surface, &trigger, &customer, &rest.transform(), &anim};
            ramp.ThrowPoint = &throwPoint.transform();
            ramp.cakeSplat = &splat;
            ramp.isLast = i == rampCount - 1;
            ramps.push_back(&ramp);
            ending->allRamps.push_back(&ramp);
        }
        ending->stackPos = &child("stackPos", {-2, 0, 40}).transform();
        ending->playerPoint = &child("playerPoint", {0, 0, 45}).transform();
        ending->throwPoint = &child("throwPoint", {0, 5, 20}).transform();
        ending->bangPoint = &child("bangPoint", {4, 1, 38}).transform();
        customerCamera = &child("customerCamera", {0, 3, 30}, false);
        ending->customerCamera = customerCamera;
        ending->heart = &child("heart", {}, false);
        ending->flame = &child("flame", {}, false);
        ending->giftBoxAnim = &child("giftBox", {}, false);
        ending->eatableCake = &child("eatableCake", {}, false);
        ending->eatCakeSplat = &child("eatCakeSplat", {}, false);
        ending->cakeSplat = &child("faceSplat", {}, false);
        eng::GameObject& second = child("SecondCustomer", {5, 0, 38}, false);
        auto& secondAnim = second.addComponent<eng::Animator>();
        secondAnim.setController(customerController());
        ending->SecondCustomer = &secondAnim;
        eng::GameObject& splat = child("Splat", {}, false);
        ending->Splat = &splat;
        ending->SplatTop = &world.createObject("SplatTop", &splat.transform()).addComponent<eng::Image>();
        ending->SplatBottom = &world.createObject("SplatBottom", &splat.transform()).addComponent<eng::Image>();
        endingObject.setActive(true);

        eng::GameObject& panelObject = world.createObject("EndingAnimPanel");
        panelObject.setActive(false);
        panel = &panelObject.addComponent<game::EndingAnimPanel>();
        panel->GoodPanel = &world.createObject("GoodPanel", &panelObject.transform());
        panel->BadPanel = &world.createObject("BadPanel", &panelObject.transform());
        panel->GoodPanel->setActive(false);
        panel->BadPanel->setActive(false);
        eng::GameObject& bar = world.createObject("timerImg", &panelObject.transform());
        bar.setActive(false);
        panel->timerImg = &bar.addComponent<eng::Image>();
        panel->timerText = &world.createObject("timerText", &panelObject.transform()).addComponent<eng::Text>();

        screenSplat = &world.createObject("ScreenSplat").addComponent<eng::Image>();
        manager->Splat = screenSplat;
        manager->customerEnding = ending;
        manager->endingAnimation = panel;
        frame();
    }

    // The cake the follow line brings to a ramp first: the front cake, else the main cake.
    CupProperties& frontCake() {
        return stack->AllObjsToFollow.empty() ? *mainCake : *stack->AllObjsToFollow.back();
    }
    // That cake enters ramp i; returns it.
    CupProperties& deliver(int i) {
        CupProperties& cake = frontCake();
        ramps.at(static_cast<std::size_t>(i))->onTriggerEnter(*cake.colider);
        return cake;
    }
    bool rampOpen(int i) const { return ramps.at(static_cast<std::size_t>(i))->ramp.rampCollider->enabled(); }
    std::string customerState(int i) const {
        return ramps.at(static_cast<std::size_t>(i))->ramp.anim->currentState();
    }
    // Analytics lines that end a level: "... Complete" or "... Fail <reason>".
    std::vector<std::string> endings() const {
        std::vector<std::string> out;
        for (const std::string& line : fakes.analytics.lines())
            if (line.rfind("GameData", 0) == 0 &&
                (line.find(" Complete") != std::string::npos || line.find(" Fail ") != std::string::npos))
                out.push_back(line.substr(line.find(' ', 9) + 1));
        return out;
    }
    // Makes a cake count as spoiled: no good body shows.
    static void bake(CupProperties& cake) { stacktest::makeBaked(cake); }
};

class EndingFixture : public ::testing::Test, protected EndingScene {};

}  // namespace endingtest
