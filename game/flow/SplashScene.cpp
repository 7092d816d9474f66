/*
 * Builds the splash scene in code and links its two controllers, Splash and SplashPopup, to the
 * widgets they drive. Registration stores a callback, and the building happens when the world runs
 * it. Root objects are created under construction, their fields are filled in, and one final call
 * finishes them together. The controllers come before the terms panel, whose buttons call them.
 * The popup also gets a list of files to preload, which depends on the player's saved level.
 */
#include "game/flow/SplashScene.h"

#include <vector>

#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/data/GameData.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/SceneKit.h"
#include "game/services/SplashPopup.h"
#include "game/splash/Splash.h"
#include "game/splash/init.h"

namespace game {

namespace {

using eng::Color;
using kit::at;
using kit::stretch;

// The content files the game scene is built from, with the layout of the level
// it will play (when the saved place is in the list; past it levels are drawn at random).
std::vector<std::string> gameSceneFiles(eng::World& world, const GameSceneContent& content) {
    // These three files are in the list in every case; the level layout is an optional fourth.
    std::vector<std::string> files = {content.levelList, content.mainCake, content.customerEnding};
    eng::ContentResult list = eng::Resources::of(world).loadTemplate(content.levelList);
    if (!list) return files;  // the game scene reports it when it is built
    // Children without LevelProperties are skipped, so an index into this list counts levels and
    // not children of the list object.
    std::vector<LevelProperties*> levels;
    for (eng::Transform* child : list.object->transform().children())
        if (auto* level = child->gameObject().getComponent<LevelProperties>()) levels.push_back(level);
    // Used as a zero-based index. With five levels, 4 picks the last one, while 5 adds no layout;
    // a negative number or an empty Path adds none either.
    const int next = GameData::LevelNo();
    if (next >= 0 && next < static_cast<int>(levels.size()) && !levels[static_cast<std::size_t>(next)]->Path.empty())
        files.push_back(LevelProperties::CutAtFirstDot(levels[static_cast<std::size_t>(next)]->Path));
    return files;
}

// Builds the terms card on a shade and returns the shade, so switching that one object shows or
// hides everything. The handlers keep Refs to both controllers and check them when tapped.
eng::GameObject& termsPanel(eng::World& world, eng::Transform& canvas, Splash& splash, SplashPopup& popup) {
    eng::Image& shade = kit::image(world, "TermsPanel", canvas, stretch(), "", kit::kShade, true);
    eng::Transform& card =
        kit::image(world, "Card", shade.transform(), at({0.5f, 0.5f}, {0, -60}, {920, 1000}), "rounded", kit::kCream)
            .transform();
    kit::label(world, "Title", card, at({0.5f, 0.86f}, {0, 0}, {820, 120}), "WELCOME!", 84, kit::kPink);
    kit::label(world, "Body", card, at({0.5f, 0.6f}, {0, 0}, {780, 340}),
               "Before you play, please read our terms of service and privacy policy. "
               "By tapping ACCEPT you agree to them.",
               44, kit::kCocoa, false);
    eng::Ref<Splash> s(&splash);
    eng::Ref<SplashPopup> p(&popup);
    kit::button(world, "PrivacyButton", card, at({0.5f, 0.3f}, {0, 0}, {560, 100}), "PRIVACY POLICY", kit::kSky,
                [s] {
                    if (Splash* splashNow = s.get()) splashNow->PrivacyPolicy();
                });
    // Accepting informs both controllers, Splash first. Each Ref is tested separately, so a
    // missing one does not stop the call to the other.
    kit::button(world, "AcceptButton", card, at({0.5f, 0.12f}, {0, 0}, {560, 140}), "ACCEPT", kit::kMint, [s, p] {
        if (Splash* splashNow = s.get()) splashNow->Accept();
        if (SplashPopup* popupNow = p.get()) popupNow->AcceptPolicy();
    });
    shade.gameObject().setActive(false);  // the popup shows it while the terms are not accepted
    return shade.gameObject();
}

eng::GameObject& loadingOverlay(eng::World& world, eng::Transform& canvas, eng::Image*& fillBar) {
    eng::GameObject& overlay = kit::rect(world, "Loading", canvas, stretch());
    kit::label(world, "Text", overlay.transform(), at({0.5f, 0.3f}, {0, 0}, {800, 100}), "LOADING...", 60,
               kit::kCocoa);
    eng::Image& back =
        kit::image(world, "Bar", overlay.transform(), at({0.5f, 0.24f}, {0, 0}, {760, 56}), "rounded", kit::kShade);
    eng::Image& fill = kit::image(world, "FillBar", back.transform(), stretch(), "rounded", kit::kPink);
    // With the Filled type the fill amount decides how much of the picture is drawn. The image is
    // as wide as its 760 backing, so an amount of 0.5 covers the left 380.
    fill.type = eng::ImageType::Filled;
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.fillOrigin = eng::FillLeft;
    fill.setFillAmount(0);
    fillBar = &fill;
    return overlay;
}

}  // namespace

void buildSplashScene(eng::World& world, const GameSceneContent& content) {
    // Every object created under construction must be added here, or the final call will not
    // include it.
    std::vector<eng::GameObject*> roots;

    eng::GameObject& start = world.createUnderConstruction("init");
    start.addComponent<init>();
    roots.push_back(&start);

    eng::GameObject& cam = world.createUnderConstruction("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<eng::Camera>().backgroundColor = Color(1.0f, 0.9f, 0.93f);
    roots.push_back(&cam);

    eng::GameObject& popupObject = world.createUnderConstruction("SplashPopup");
    auto& popup = popupObject.addComponent<SplashPopup>();
    popup.NextScene = kGameSceneName;
    // Worked out while the scene is being built, so it reflects the level saved at that moment.
    popup.Preload = gameSceneFiles(world, content);
    roots.push_back(&popupObject);

    eng::GameObject& canvasObject = world.createUnderConstruction("Canvas");
    canvasObject.addComponent<eng::RectTransform>();
    canvasObject.addComponent<eng::Canvas>();
    roots.push_back(&canvasObject);
    eng::Transform& canvas = canvasObject.transform();
    kit::label(world, "Title", canvas, at({0.5f, 0.8f}, {0, 0}, {1000, 220}), "SUGARLINE", 150, kit::kPink);
    kit::label(world, "Tagline", canvas, at({0.5f, 0.72f}, {0, 0}, {1000, 80}),
               "carry the cakes, decorate them, hand them out", 40, kit::kCocoa, false);

    auto& splash = canvasObject.addComponent<Splash>();
    splash.ShaderVar = content.materials;
    splash.NextScene = kGameSceneName;
    eng::Image* fillBar = nullptr;
    // This call also sets fillBar, so it has to run before the next line reads it.
    splash.Loading = &loadingOverlay(world, canvas, fillBar);
    splash.FillBar = fillBar;
    splash.PP = &termsPanel(world, canvas, splash, popup);
    // The popup and Splash share the same panel object.
    popup.PolicyPanel = splash.PP;
    popup.Splash = &splash;

    // Comes last so that the pointers between the controllers and their widgets are set before the
    // objects leave construction.
    world.finishConstruction(std::span<eng::GameObject* const>(roots));
}

void registerSplashScene(eng::World& world, GameSceneContent content) {
    // The content is captured by value because the callback outlives this function's parameter.
    world.registerScene(kSplashSceneName, [content](eng::World& w) { buildSplashScene(w, content); });
}

}  // namespace game
