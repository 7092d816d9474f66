// How the shipped menu and screens look and move, from a fresh data folder
// through the real scene assembly: the title grows in, the hand of the
// first-touch hint swipes, the level-complete card eases in with its stars
// one by one; every text over the moving scene has a rim or a plate; button
// captions fit without breaking a word; and the device picks the quality.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/PerformanceHandler.h"
#include "tests/app/AppScenario.h"
#if SUGARLINE_HAS_RENDER
#include "engine/render/UiFont.h"
#include "engine/render/UiRenderer.h"
#endif

namespace {

using namespace apptest;

constexpr float kFrame = 1.0f / 60;

float scaleOf(eng::World& world, const std::string& path) {
    eng::GameObject* go = world.find(path);
    return go ? go->transform().localScale().x : -1;
}

// The texts shown on the screen now (or, with `hidden`, also those of hidden panels), with their paths.
void collectTexts(eng::Transform& t, const std::string& path, std::vector<std::pair<std::string, eng::Text*>>& out,
                  bool hidden = false) {
    if (!hidden && !t.gameObject().activeSelf()) return;
    if (auto* text = t.gameObject().getComponent<eng::Text>(); text && !text->text.empty())
        out.emplace_back(path, text);
    for (eng::Transform* child : t.children())
        collectTexts(*child, path + "/" + child->gameObject().name, out, hidden);
}

// A text reads over the moving scene with a rim of its own, or when it sits on
// a mostly opaque picture (a card, a pill, a button face).
bool readable(eng::Text& text) {
    if (text.outlineWidth > 0) return true;
    for (eng::Transform* t = text.transform().parent(); t; t = t->parent())
        if (auto* image = t->gameObject().getComponent<eng::Image>(); image && image->color.a >= 0.5f) return true;
    return false;
}

// The shipped game on a fresh data folder, the bot at the controls unless told otherwise.
struct ShippedGame {
    TempData temp;
    app::GameSession session;
    eng::World& world;

    static app::Options options(const TempData& temp, bool autoplay, const std::string& device) {
        resetProcessState();
        game::PerformanceHandler::ResetStatics();
        app::Options o = botOptions(temp.dir);
        o.autoplay = autoplay;
        o.device = device;
        return o;
    }
    explicit ShippedGame(const std::string& name, bool autoplay = true, const std::string& device = "")
        : temp("menulook-" + name), session(options(temp, autoplay, device), SUGARLINE_CONTENT_DIR),
          world(session.world()) {}
};

}  // namespace

TEST(MenuLook, TheTitleGrowsInAndTheHintsHandSwipes) {
    ShippedGame shipped("menu", false);
    eng::World& world = shipped.world;
    ASSERT_TRUE(game::ContentProblems::all().empty()) << game::ContentProblems::all().front();

    const std::string title = "Canvas/MainMenuScreen/Title";
    world.step(kFrame);
    const float first = scaleOf(world, title);
    EXPECT_GE(first, 0.6f);
    EXPECT_LT(first, 0.9f);
    world.runFrames(60);
    EXPECT_FLOAT_EQ(scaleOf(world, title), 1.0f);
    ASSERT_EQ(app::runState(world), "menu");

    eng::GameObject* hand = world.find("Canvas/MainMenuScreen/Hint/Hand");
    ASSERT_NE(hand, nullptr);
    float left = 1e9f, right = -1e9f, tiltLeft = 0, tiltRight = 0;
    for (int frame = 0; frame < 150; ++frame) {
        world.step(kFrame);
        const float x = hand->transform().localPosition().x;
        left = std::min(left, x);
        right = std::max(right, x);
        const float tilt = hand->transform().localEulerAngles().z;
        (tilt > 180 ? tiltRight : tiltLeft) = std::max(tilt > 180 ? tiltRight : tiltLeft, tilt > 180 ? 360 - tilt : tilt);
    }
    EXPECT_LT(left, -150);  // out to both arrows
    EXPECT_GT(right, 150);
    EXPECT_GT(tiltLeft, 8);
    EXPECT_GT(tiltRight, 8);
}

TEST(MenuLook, TheLevelCompleteCardEasesInAndItsStarsFollowOneByOne) {
    ShippedGame shipped("complete");
    eng::World& world = shipped.world;
    const std::string card = "Canvas/LevelCompleteScreen/Card";
    ASSERT_TRUE(runUntil(world, [&] { return world.find(card) != nullptr; }, 240)) << app::runState(world);
    EXPECT_LT(scaleOf(world, card), 0.9f);
    std::vector<double> starAt(3, -1);
    const double shown = world.time().time;
    while (world.time().time < shown + 1.5) {
        world.step(kFrame);
        for (int i = 0; i < 3; ++i)
            if (starAt[i] < 0 && world.find(card + "/Star" + std::to_string(i))) starAt[i] = world.time().time - shown;
    }
    EXPECT_FLOAT_EQ(scaleOf(world, card), 1.0f);
    for (int i = 0; i < 3; ++i) ASSERT_GE(starAt[i], 0) << "star " << i;
    EXPECT_GT(starAt[0], 0.2);
    EXPECT_GT(starAt[1], starAt[0] + 0.15);
    EXPECT_GT(starAt[2], starAt[1] + 0.15);
}

TEST(MenuLook, EveryTextOnTheMenuAndDuringTheRunHasARimOrAPlate) {
    ShippedGame shipped("texts");
    eng::World& world = shipped.world;
    world.runFrames(30);
    ASSERT_EQ(app::runState(world), "menu");
    std::vector<std::pair<std::string, eng::Text*>> texts;
    collectTexts(world.find("Canvas/MainMenuScreen")->transform(), "MainMenuScreen", texts);
    ASSERT_TRUE(runUntil(world, [&] { return app::runState(world) == "running"; }, 20));
    collectTexts(world.find("Canvas/GamePlayScreen")->transform(), "GamePlayScreen", texts);
    ASSERT_GT(texts.size(), 4u);
    for (auto& [path, text] : texts)
        EXPECT_TRUE(readable(*text)) << path << " \"" << text->text << "\" has no rim and no plate";
}

#if SUGARLINE_HAS_RENDER
TEST(MenuLook, ButtonCaptionsFitTheirButtonsWithoutBreakingAWord) {
    ShippedGame shipped("captions");
    eng::World& world = shipped.world;
    world.runFrames(5);
    eng::UiFont bold;
    std::string error;
    ASSERT_TRUE(bold.load(eng::UiFontPaths{}.bold, error)) << error;
    int captions = 0;
    for (eng::Button* button : world.findObjectsOfType<eng::Button>(true)) {
        std::vector<std::pair<std::string, eng::Text*>> texts;
        collectTexts(button->transform(), button->gameObject().name, texts, true);
        for (auto& [path, text] : texts) {
            auto* rect = text->getComponent<eng::RectTransform>();
            if (!rect) continue;
            ++captions;
            const eng::Vec2 box = rect->rect().size;
            const float size = text->bestFit
                                   ? bold.fittedSize(text->text, static_cast<float>(text->fontSize), box, text->wrap)
                                   : static_cast<float>(text->fontSize);
            for (const std::string& line : bold.lines(text->text, size, box.x, text->wrap)) {
                // A line is whole words of the caption: it starts and ends at word boundaries.
                const std::size_t at = text->text.find(line);
                ASSERT_NE(at, std::string::npos) << path << ": \"" << text->text << "\" breaks into \"" << line << "\"";
                const std::size_t end = at + line.size();
                EXPECT_TRUE((at == 0 || text->text[at - 1] == ' ') &&
                            (end == text->text.size() || text->text[end] == ' '))
                    << path << ": \"" << text->text << "\" breaks a word at \"" << line << "\"";
            }
        }
    }
    EXPECT_GT(captions, 5);
}
#endif

TEST(MenuLook, TheDeviceProfilePicksTheQualityLevel) {
    struct Row {
        const char* device;
        int level;
        float factor;
        int frameRate;
    };
    // low: 1.5 GB, mid: 3 GB at 2 GHz on eight cores, high: 8 GB at 120 Hz (capped at 60).
    const Row rows[] = {{"low", 1, 0.7f, 60}, {"mid", 1, 0.8f, 60}, {"high", 2, 1.0f, 60}};
    for (const Row& row : rows) {
        ShippedGame shipped(row.device, true, row.device);
        eng::World& world = shipped.world;
        world.runFrames(3);
        const eng::QualitySettings& quality = eng::qualitySettings(world);
        EXPECT_EQ(quality.level(), row.level) << row.device;
        EXPECT_FLOAT_EQ(quality.resolutionFactor(), row.factor) << row.device;
        EXPECT_EQ(world.time().targetFrameRate, row.frameRate) << row.device;
    }
}
