/*
 * Registers a scene that stacks text lines down from the top of a full-size dark backing, then
 * loads it at once. The scene builder places the title, a bounded number of problems and a closing
 * hint through one helper, which turns a distance from the top into an anchored rectangle.
 */
#include "app/ContentProblemsScreen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr std::size_t kLinesShown = 8;  // the first problems; the terminal has them all

eng::Text& line(eng::World& world, eng::Transform& parent, const std::string& name, float top, float height,
                const std::string& text, int size, eng::Color color) {
    eng::GameObject& go = world.createObject(name, &parent);
    auto& rect = go.addComponent<eng::RectTransform>();
    // Anchored to the parent's whole top edge, so the width follows the parent: 80 less, 40 on
    // each side. The offset is negated because y grows upwards.
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({-80, height});
    rect.setAnchoredPosition({0, -top});
    auto& t = go.addComponent<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

}  // namespace

void showContentProblems(eng::World& world, const std::vector<std::string>& problems) {
    // The builder keeps its own copy of the list, so it does not depend on the caller's vector.
    world.registerScene(kContentProblemsScene, [problems](eng::World& w) {
        eng::GameObject& root = w.createObject("ContentProblems");
        root.addComponent<eng::RectTransform>();
        root.addComponent<eng::Canvas>();
        eng::GameObject& back = w.createObject("Back", &root.transform());
        auto& backRect = back.addComponent<eng::RectTransform>();
        backRect.setAnchors({0, 0}, {1, 1});
        backRect.setSizeDelta({0, 0});
        back.addComponent<eng::Image>().color = eng::Color(0.12f, 0.08f, 0.16f, 1);
        line(w, root.transform(), "Title", 120, 120, "THE GAME'S CONTENT CANNOT BE PLAYED", 52, {1, 0.55f, 0.65f, 1});
        float top = 280;
        const std::size_t shown = std::min(problems.size(), kLinesShown);
        // Each line is 160 high in steps of 170. Eight problems start at 280 to 1470 and leave top
        // at 1640, which puts the hint at 1660.
        for (std::size_t i = 0; i < shown; ++i, top += 170)
            line(w, root.transform(), "Problem" + std::to_string(i), top, 160, problems[i], 30, eng::Color::white());
        // With 11 problems this reads "3 more in the terminal. "; with 8 or fewer it is empty.
        const std::string more =
            problems.size() > shown ? std::to_string(problems.size() - shown) + " more in the terminal. " : "";
        line(w, root.transform(), "Hint", top + 20, 100, more + "Mend the files and start the game again; close the window to quit.",
             30, {0.85f, 0.8f, 0.9f, 1});
    });
    world.loadSceneNow(kContentProblemsScene);
}

}  // namespace app
