#pragma once
// A world with input and a canvas at the reference size (1080 x 1920, so one
// canvas unit is one pixel), helpers to add elements, and a pointer spy.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace test {

// Records every pointer event it gets as "who.kind(id@x,y)".
class PointerSpy : public eng::ComponentOf<PointerSpy>,
                   public eng::PointerDownHandler,
                   public eng::PointerUpHandler,
                   public eng::PointerClickHandler,
                   public eng::BeginDragHandler,
                   public eng::DragHandler,
                   public eng::EndDragHandler {
public:
    PointerSpy() = default;
    PointerSpy(std::vector<std::string>& log, std::string who) : log_(&log), who_(std::move(who)) {}
    void onPointerDown(const eng::PointerEvent& e) override { record("down", e); }
    void onPointerUp(const eng::PointerEvent& e) override { record("up", e); }
    void onPointerClick(const eng::PointerEvent& e) override { record("click", e); }
    void onBeginDrag(const eng::PointerEvent& e) override { record("begin", e); }
    void onDrag(const eng::PointerEvent& e) override { record("drag", e); }
    void onEndDrag(const eng::PointerEvent& e) override { record("end", e); }

private:
    void record(const char* kind, const eng::PointerEvent& e) {
        if (log_)
            log_->push_back(who_ + "." + kind + "(" + std::to_string(e.pointerId) + "@" +
                            std::to_string(static_cast<int>(e.position.x)) + "," +
                            std::to_string(static_cast<int>(e.position.y)) + ")");
    }
    std::vector<std::string>* log_ = nullptr;
    std::string who_;
};

struct UiFixture : ::testing::Test {
    eng::World world;
    eng::Input& input = world.addSystem<eng::Input>();
    eng::UiSystem& ui = world.addSystem<eng::UiSystem>();
    eng::GameObject& canvasObject = world.createObject("Canvas");
    eng::Canvas& canvas = canvasObject.addComponent<eng::Canvas>();
    std::vector<std::string> log;

    // A child element of `parent` (the canvas when null): centred anchors,
    // `size` canvas units, its centre `at` from the parent's centre.
    eng::GameObject& element(const std::string& name, eng::Vec2 at, eng::Vec2 size, eng::GameObject* parent = nullptr,
                             bool withImage = true) {
        auto& go = world.createObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rt = go.addComponent<eng::RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(at);
        if (withImage) go.addComponent<eng::Image>();
        return go;
    }
    PointerSpy& spy(eng::GameObject& go) { return go.addComponent<PointerSpy>(log, go.name); }

    // Screen point of a canvas position measured from the screen centre.
    eng::Vec2 screenAt(eng::Vec2 fromCentre) const {
        return eng::Vec2(input.screenWidth(), input.screenHeight()) * 0.5f + fromCentre * canvas.scale();
    }
    void frame() { world.step(1.0f / 60); }
    void tap(eng::Vec2 p, int finger = 0) {
        input.queue(eng::InputEvent::touchDown(finger, p));
        input.queue(eng::InputEvent::touchUp(finger, p));
        frame();
    }
    std::vector<std::string> takeLog() {
        auto out = std::move(log);
        log.clear();
        return out;
    }
};

}  // namespace test
