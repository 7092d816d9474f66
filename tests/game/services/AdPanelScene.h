#pragma once
// A small scene for the ad glue tests: the recording ad service, a runner reached
// through a GameManager that never wakes, and an AdLoadingPanel wired to an
// overlay (canvas group) and a loading bar (image), as the game scene wires it.
// Frames are 1/64 s, so the bar's fill steps by exactly 1/64.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/runner/PlayerMovement.h"
#include "game/presentation/AdLoadingPanel.h"
#include "game/services/Fakes.h"

namespace adtest {

// Points a reference field, found by its reflected name, at `target`.
class RefSetter final : public eng::Reflector {
public:
    RefSetter(const char* field, eng::Object* target) : field_(field), target_(target) {}
    bool done = false;

    void value(const char*, int&, const eng::FieldRange&) override {}
    void value(const char*, float&, const eng::FieldRange&) override {}
    void value(const char*, bool&) override {}
    void value(const char*, std::string&) override {}
    void value(const char*, eng::Vec2&) override {}
    void value(const char*, eng::Vec3&) override {}
    void value(const char*, eng::Vec4&) override {}
    void value(const char*, eng::Quat&) override {}
    void value(const char*, eng::Color&) override {}
    void value(const char*, eng::AnimationCurve&) override {}
    void value(const char*, eng::Gradient&) override {}
    void enumValue(const char*, int&, const eng::EnumNames&) override {}
    void reference(const char* name, eng::RefAccess& ref) override {
        if (std::string(name) == field_) done = ref.set(target_);
    }
    void array(const char*, eng::ArrayAccess&) override {}
    void record(const char*, eng::RecordAccess&) override {}

private:
    std::string field_;
    eng::Object* target_;
};

inline void setRef(eng::Component& c, const char* field, eng::Object* target) {
    RefSetter setter(field, target);
    c.reflect(setter);
    ASSERT_TRUE(setter.done) << "no reference field " << field;
}

constexpr float kFrame = 1.0f / 64;

class AdPanelFixture : public ::testing::Test {
protected:
    eng::World world;
    game::testing::ServiceFakes fakes;
    game::PlayerMovement* runner = nullptr;
    game::AdLoadingPanel* panel = nullptr;
    eng::CanvasGroup* overlay = nullptr;
    eng::Image* bar = nullptr;

    void SetUp() override {
        game::GameManager::ResetStatics();
        runner = &world.createObject("Runner").addComponent<game::PlayerMovement>();
        eng::GameObject& managerObject = world.createObject("GameManager");
        managerObject.setActive(false);
        managerObject.addComponent<game::GameManager>().Player = runner;
        panel = &makePanel("AdLoadingPanel");
        frame();  // starts: the overlay is switched off
    }
    void TearDown() override { game::GameManager::ResetStatics(); }

    game::AdLoadingPanel& makePanel(const std::string& name) {
        eng::GameObject& root = world.createObject(name);
        root.setActive(false);
        auto& p = root.addComponent<game::AdLoadingPanel>();
        eng::GameObject& overlayObject = world.createObject("Overlay", &root.transform());
        overlay = &overlayObject.addComponent<eng::CanvasGroup>();
        bar = &world.createObject("Bar", &overlayObject.transform()).addComponent<eng::Image>();
        setRef(p, "Panel", overlay);
        setRef(p, "LoadingBar", bar);
        root.setActive(true);
        return p;
    }
    void frame() { world.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    bool overlayShown() const { return overlay->gameObject().activeSelf(); }
};

}  // namespace adtest
