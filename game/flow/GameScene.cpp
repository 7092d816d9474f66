#include "game/flow/GameScene.h"

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraOffset.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/cakes/CakeFollow.h"
#include "game/cakes/CupProperties.h"
#include "game/camera/ClearView.h"
#include "game/camera/GoingCamFarView.h"
#include "game/camera/HightAdjust.h"
#include "game/cakes/CupReference.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/ending/CashAmount.h"
#include "game/ending/CashAnim.h"
#include "game/ending/CoinsGenerator.h"
#include "game/ending/KeyBar.h"
#include "game/ending/MoveCoins.h"
#include "game/ending/UIUpdate.h"
#include "game/flow/FailScreen.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelComplete.h"
#include "game/flow/LevelId_Text.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/MultiEnv.h"
#include "game/flow/ContentProblems.h"
#include "game/flow/FinishLine.h"
#include "game/flow/GameSceneParts.h"
#include "game/flow/SceneDressing.h"
#include "game/flow/SceneKit.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/AdsManager.h"
#include "game/services/ShowRewardedAd.h"

namespace game {

eng::GameObject& root(eng::World& world, Built& b, const std::string& name) {
    eng::GameObject& go = world.createUnderConstruction(name);
    b.roots.push_back(&go);
    return go;
}

// The coin counter: a coin icon and the stepped count of the balance.
eng::GameObject& coinCounter(eng::World& world, eng::Transform& parent, eng::Vec2 anchor, eng::Vec2 position) {
    eng::Image& pill = kit::image(world, "CoinBar", parent, kit::at(anchor, position, {300, 90}), "rounded", kit::kShade);
    kit::image(world, "CoinIcon", pill.transform(), kit::at({0, 0.5f}, {45, 0}, {76, 76}), "coin", eng::Color::white());
    eng::Text& count = kit::label(world, "Coins", pill.transform(), kit::Place{{0, 0}, {1, 1}, {40, 0}, {-100, 0}},
                                  "0", 52, eng::Color::white());
    auto& counter = pill.gameObject().addComponent<UIUpdate>();
    counter.Text = &count;
    return pill.gameObject();
}

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using kit::at;
using kit::Place;
using kit::stretch;


// The hand's swipe, state "B0": from the centre out to one arrow, across to
// the other and back, over and over.
eng::AnimatorController swipeController() {
    eng::AnimatorState idle;
    idle.name = "Idle";
    eng::AnimatorState swipe;
    swipe.name = "B0";
    swipe.clip.loop = true;
    swipe.clip.length = 2.0f;
    eng::AnimationTrack across;
    across.property = "localPosition.x";
    across.curve = eng::AnimationCurve({{0, 0, 400, 400}, {0.5f, 170, 0, 0}, {1.5f, -170, 0, 0}, {2.0f, 0, 400, 400}});
    swipe.clip.tracks.push_back(across);
    eng::AnimationTrack tilt;
    tilt.property = "localEulerAngles.z";
    tilt.keys = {{0, 0}, {0.5f, -12}, {1.5f, 12}, {2.0f, 0}};
    swipe.clip.tracks.push_back(tilt);
    eng::AnimatorController controller;
    controller.states = {idle, swipe};
    controller.defaultState = "Idle";
    return controller;
}

void loadMaterials(eng::World& world, const GameSceneContent& content) {
    auto& library = eng::materialLibrary(world);
    if (library.material("Road")) return;  // the library outlives scene loads
    const std::filesystem::path file = eng::Resources::of(world).contentRoot() / content.materials;
    // The library logs each problem and loads the good entries; a broken entry
    // is still a content problem (the renderers naming it would draw wrong).
    for (const std::string& problem : library.loadFile(file)) ContentProblems::keep(problem);
}

void buildManagers(eng::World& world) { SceneDressing::current().buildManagers(world); }

void buildEnvironment(eng::World& world, Built& b) {
    eng::GameObject& env = root(world, b, "Environment");
    eng::GameObject& sun = world.createObject("Sun", &env.transform());
    sun.transform().setLocalEulerAngles({50, -30, 0});
    sun.addComponent<eng::Light>();

    auto& sky = env.addComponent<MultiEnv>();
    sky.SkyMat = "Sky";
    eng::renderSettings(world).skyMaterial = eng::materialLibrary(world).material("Sky");  // painted by MultiEnv
    auto gradient = [](Color top, Color horizon, Color bottom) {
        return eng::Gradient({{bottom, 0.0f}, {horizon, 0.5f}, {top, 1.0f}}, {{1, 0}, {1, 1}});
    };
    sky.skys = {
        gradient({0.38f, 0.68f, 1.0f}, {0.78f, 0.9f, 1.0f}, {1.0f, 0.93f, 0.86f}),    // clear day
        gradient({0.98f, 0.55f, 0.72f}, {1.0f, 0.8f, 0.75f}, {1.0f, 0.95f, 0.8f}),    // candy sunset
        gradient({0.45f, 0.4f, 0.9f}, {0.75f, 0.7f, 1.0f}, {0.95f, 0.85f, 1.0f}),     // lilac
        gradient({0.3f, 0.8f, 0.75f}, {0.7f, 0.95f, 0.85f}, {1.0f, 1.0f, 0.88f}),     // mint
    };
    b.multiEnv = &sky;
}

// The cake camera stands this far from the main cake (x halved with the
// cake's), looking down the road at this pitch, in degrees.
constexpr eng::Vec3 kCakeCameraOffset{0, 4.1f, -4.7f};
constexpr float kCakeCameraPitch = 28;

void buildCameras(eng::World& world, Built& b) {
    eng::GameObject& cam = root(world, b, "Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 5, -6});
    cam.transform().setEulerAngles({28, 0, 0});
    auto& camera = cam.addComponent<eng::Camera>();
    camera.farClip = 250;
    b.mainCamera = &camera;

    // The runner drags this rig along during the run; the cake camera, above it,
    // is the one seen, and this one stands in whenever the cake camera is off.
    eng::GameObject& rig = root(world, b, "MovingCamera");
    rig.transform().setPosition({0, 5, -6});
    rig.transform().setEulerAngles({28, 0, 0});
    auto& vcam = rig.addComponent<eng::VirtualCamera>();
    vcam.priority = 20;
    vcam.farClip = 250;
    rig.setActive(false);
    b.movingCamera = &rig;
}

// The camera seen from the menu to the walk to the customers: the stack places
// it behind and above the main cake after every follow step (its sideways
// position halved, so the framing stays near the road's centre), it steps back
// on narrow screens, opens its far view at the start, and fades whatever track
// geometry would come between it and the runner. The ending raises and pulls
// back its offset; the customer camera takes over for the reaction.
void buildCakeCamera(eng::World& world, Built& b) {
    CupReference* stack = b.stack;
    if (!stack) return;
    eng::GameObject& rig = root(world, b, "CakeCamera");
    rig.transform().setEulerAngles({kCakeCameraPitch, 0, 0});
    auto& follow = rig.addComponent<CakeFollow>();
    follow.Target = stack->MainCake;
    follow.offset = kCakeCameraOffset;
    follow.FollowWhenIdle = true;  // it keeps up while the runner rides a side path
    // Damped only over the road: a side path out past its edge is followed one for one.
    if (b.movement) follow.DampedWidth = b.movement->RampWidth;
    follow.QuickFollow();
    auto& vcam = rig.addComponent<eng::VirtualCamera>();
    vcam.priority = 25;  // above the runner's rig, below the customer camera
    vcam.fieldOfView = 60;
    vcam.farClip = 60;  // widened at the start
    rig.addComponent<eng::CameraOffset>();
    rig.addComponent<HightAdjust>();
    auto& farView = rig.addComponent<GoingCamFarView>();
    farView.Duration = 2;
    farView.TargetFar = 250;
    auto& view = rig.addComponent<ClearView>();
    view.Subject = &b.player->transform();
    view.Ignore.emplace_back(stack->CakeThings);
    view.Ignore.emplace_back(stack->MainCake);  // handed to the last customer at the ending
    // What can stand in the way: the level's layout and the customer ending.
    if (!b.levels.empty())
        if (eng::Transform* list = b.levels.front()->transform().parent()) view.Scan.emplace_back(list);
    if (b.ending) view.Scan.emplace_back(&b.ending->transform());
    stack->CakeCamera = &follow;

    // The customer camera frames the last customer for the reaction; it too
    // steps back on narrow screens, so the customer and the cake stay in the picture.
    if (CustomerEndingRef* ending = b.ending)
        if (eng::GameObject* customer = ending->customerCamera.get()) {
            if (!customer->getComponent<eng::CameraOffset>()) customer->addComponent<eng::CameraOffset>();
            if (!customer->getComponent<HightAdjust>()) customer->addComponent<HightAdjust>();
        }
}

void buildLevels(eng::World& world, Built& b, const GameSceneContent& content) {
    auto& resources = eng::Resources::of(world);
    eng::ContentResult list = resources.loadTemplate(content.levelList);
    if (!list) {
        ContentProblems::report("game scene: the level list could not be loaded: " +
                        (list.error ? list.error->text() : content.levelList));
        return;
    }
    eng::GameObject& levels = world.cloneUnderConstruction(*list.object, nullptr);
    b.roots.push_back(&levels);
    for (eng::Transform* child : levels.transform().children())
        if (auto* level = child->gameObject().getComponent<LevelProperties>()) b.levels.push_back(level);
}

eng::GameObject& fallbackCake(eng::World& world, eng::Transform& parent) {
    eng::GameObject& cake = world.createUnderConstruction("MainCake", &parent);
    cake.tag = "Player";
    kit::prop(world, "Body", &cake.transform(), kit::cylinder(0.3f, 0.3f), "CakeSponge", {0, 0.15f, 0});
    kit::prop(world, "Cream", &cake.transform(), kit::cylinder(0.31f, 0.08f), "CreamVanilla", {0, 0.33f, 0});
    auto& box = cake.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.6f, 0.4f, 0.6f};
    box.center = {0, 0.2f, 0};
    auto& props = cake.addComponent<CupProperties>();
    props.colider = &box;
    return cake;
}

void buildPlayer(eng::World& world, Built& b, const GameSceneContent& content) {
    eng::GameObject& player = root(world, b, "Player");
    b.player = &player;
    auto& body = player.addComponent<eng::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& movement = player.addComponent<PlayerMovement>();
    b.movement = &movement;
    movement.ForwordSpeed = 6;
    movement.RampWidth = 2.2f;
    movement.rigidbody = &body;
    movement.MovingCamera = b.movingCamera;
    // The cakes' pulse swells and settles back: 0 at both ends, 1 at its peak.
    movement.AnimBehavior = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    movement.hitBehaviour = eng::AnimationCurve::easeInOut(0, 0, 1, 1);

    // The hands that hold the main cake.
    eng::GameObject& hands = world.createUnderConstruction("Hands", &player.transform());
    hands.transform().setLocalPosition({0, 0.9f, 0.35f});
    kit::prop(world, "HandL", &hands.transform(), kit::capsule(0.12f, 0.45f), "Hand", {-0.38f, 0, 0}, {90, 0, 0});
    kit::prop(world, "HandR", &hands.transform(), kit::capsule(0.12f, 0.45f), "Hand", {0.38f, 0, 0}, {90, 0, 0});
    kit::prop(world, "Tray", &hands.transform(), kit::cylinder(0.42f, 0.04f), "Tray", {0, 0.02f, 0.15f});
    movement.Hands = &hands;

    // The stack runs ahead of the hands; the main cake sits on the tray.
    eng::GameObject& stackObject = world.createUnderConstruction("CakeStack", &player.transform());
    auto& stack = stackObject.addComponent<CupReference>();
    eng::GameObject& things = world.createUnderConstruction("CakeThings", nullptr);
    b.roots.push_back(&things);
    stack.CakeThings = &things.transform();
    b.stack = &stack;
    movement.CakeRef = &stack;

    eng::GameObject* mainCake = nullptr;
    eng::ContentResult cakeTemplate = eng::Resources::of(world).loadTemplate(content.mainCake);
    if (cakeTemplate) {
        mainCake = &world.cloneUnderConstruction(*cakeTemplate.object, &hands.transform());
        mainCake->name = "MainCake";
        // The template is also the loose cake's; the carried cake joins nothing.
        if (auto* pickup = mainCake->getComponent<Pickable_Cup>()) pickup->PickType = PickableCupType::None;
        if (auto* templateProps = cakeTemplate.object->getComponent<CupProperties>())
            stack.CakePrefab = templateProps;
    } else {
        ContentProblems::report("game scene: the cake template could not be loaded (" +
                        (cakeTemplate.error ? cakeTemplate.error->text() : content.mainCake) +
                        "); the hands carry a plain cake");
        mainCake = &fallbackCake(world, hands.transform());
    }
    mainCake->transform().setLocalPosition({0, 0.06f, 0.15f});
    stack.MainCake = &mainCake->transform();
    stack.mainCakeProperty = mainCake->getComponent<CupProperties>();
}

// A rim around a text that sits over the moving scene or a busy picture.
eng::Text& outline(eng::Text& text, float width, Color color = kit::kOutline) {
    text.outlineWidth = width;
    text.outlineColor = color;
    return text;
}

// Grows the object in from a little under full size each time it is shown.
void easeIn(eng::GameObject& go, float seconds) { SceneDressing::current().easeIn(go, seconds); }

// The first-touch hint: a hand swiping between two arrows over "DRAG TO STEER"
// on a plate, so the white words read on the white-and-pink road.
void buildSwipeHint(eng::World& world, eng::Transform& menu, FixedTouchField& touch) {
    eng::GameObject& hint = kit::rect(world, "Hint", menu, at({0.5f, 0.2f}, {0, 0}, {800, 300}));
    for (int side : {-1, 1}) {
        eng::Image& arrow = kit::image(world, side < 0 ? "ArrowLeft" : "ArrowRight", hint.transform(),
                                       at({0.5f, 0.62f}, {260.0f * static_cast<float>(side), 0}, {110, 110}), "arrow",
                                       kit::kGold);
        arrow.transform().setLocalEulerAngles({0, 0, -90.0f * static_cast<float>(side)});  // pointing out
    }
    eng::Image& hand = kit::image(world, "Hand", hint.transform(), at({0.5f, 0.62f}, {0, 0}, {180, 180}), "hand",
                                  Color::white());
    auto& animator = hand.gameObject().addComponent<eng::Animator>();
    animator.setController(swipeController());
    SceneDressing::current().playOnStart(hand.gameObject(), 0);
    kit::image(world, "Plate", hint.transform(), at({0.5f, 0.12f}, {0, 0}, {600, 100}), "rounded", kit::kShade);
    outline(kit::label(world, "Text", hint.transform(), at({0.5f, 0.12f}, {0, 0}, {560, 90}), "DRAG TO STEER", 56,
                       Color::white()),
            4)
        .bestFit = true;
    touch.Help = &hint;
}

eng::Text& levelLabel(eng::World& world, eng::Transform& parent, const Place& place, int size) {
    eng::Text& text = kit::label(world, "LevelText", parent, place, "LEVEL 01", size, Color::white());
    auto& id = text.gameObject().addComponent<LevelId_Text>();
    id.PreString = "LEVEL ";
    id.txt = &text;
    return text;
}

// A failure card: title, picture and countdown bar; the run's fail screen adds
// its continue and retry buttons, the ending's one reloads by itself.
FailScreen& failScreen(eng::World& world, eng::Transform& canvas, const std::string& name, const std::string& title,
                       bool withButtons) {
    eng::GameObject& go = kit::rect(world, name, canvas, stretch());
    kit::image(world, "Shade", go.transform(), stretch(), "", kit::kShade, true);
    eng::Image& card = kit::image(world, "Card", go.transform(), at({0.5f, 0.55f}, {0, 0}, {820, 760}), "rounded",
                                  kit::kCream);
    easeIn(card.gameObject(), 0.35f);
    auto& screen = go.addComponent<FailScreen>();
    screen.titleText = &kit::label(world, "Title", card.transform(), at({0.5f, 1}, {0, -110}, {760, 120}), title, 72,
                                   kit::kPink);
    outline(*screen.titleText, 5);
    screen.titleText->bestFit = true;
    kit::image(world, "Icon", card.transform(), at({0.5f, 0.62f}, {0, 0}, {200, 200}), "cake", Color::white());
    eng::Image& bar = kit::image(world, "Timer", card.transform(), at({0.5f, 0.42f}, {0, 0}, {600, 28}), "rounded",
                                 kit::kGold);
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    screen.Bar = &bar;
    if (withButtons) {
        screen.RewardBtn = &kit::button(world, "ContinueButton", card.transform(), at({0.5f, 0.26f}, {0, 0}, {560, 130}),
                                        "CONTINUE", kit::kMint, nullptr);
        screen.NormalBtn = &kit::button(world, "RetryButton", card.transform(), at({0.5f, 0.09f}, {0, 0}, {420, 100}),
                                        "RETRY", kit::kSky, nullptr);
    } else {
        kit::label(world, "Hint", card.transform(), at({0.5f, 0.2f}, {0, 0}, {700, 80}), "TRY AGAIN!", 56, kit::kCocoa);
    }
    return screen;
}

void buildCanvas(eng::World& world, Built& b, Screens& s) {
    eng::GameObject& canvasObject = root(world, b, "Canvas");
    canvasObject.addComponent<eng::RectTransform>();
    canvasObject.addComponent<eng::Canvas>();
    eng::Transform& canvas = canvasObject.transform();
    s.canvas = &canvas;
    auto manager = [] { return GameManager::Instance(); };
    (void)world;

    // The touch area under every screen: drags steer, the first touch starts the run.
    eng::Image& touchArea = kit::image(world, "TouchFeild", canvas, stretch(), "", Color::clear(), true);
    auto& touch = touchArea.gameObject().addComponent<FixedTouchField>();
    s.touch = &touchArea.gameObject();

    // --- Main menu ---
    eng::GameObject& menu = kit::rect(world, "MainMenuScreen", canvas, stretch());
    s.menu = &menu;
    eng::Text& title = kit::label(world, "Title", menu.transform(), at({0.5f, 0.82f}, {0, 0}, {1000, 220}),
                                  "SUGARLINE", 150, kit::kPink);
    outline(title, 8);
    easeIn(title.gameObject(), 0.45f);
    eng::Text& tagline = kit::label(world, "Tagline", menu.transform(), at({0.5f, 0.74f}, {0, 0}, {1000, 80}),
                                    "carry the cakes, decorate them, hand them out", 40, kit::kCocoa, false);
    outline(tagline, 3, kit::kCream);
    outline(levelLabel(world, menu.transform(), at({0.5f, 0.66f}, {0, 0}, {600, 110}), 76), 6);
    buildSwipeHint(world, menu.transform(), touch);
    coinCounter(world, menu.transform(), {1, 1}, {-180, -80});

    // The meta game's buttons and panels (shop, upgrades, gifts, settings) are
    // added by buildShopScreens and buildGiftScreens.

    // --- During the run ---
    eng::GameObject& gameplay = kit::rect(world, "GamePlayScreen", canvas, stretch());
    s.gameplay = &gameplay;
    outline(levelLabel(world, gameplay.transform(), at({0.5f, 1}, {0, -90}, {500, 100}), 64), 5);
    s.coinbar = &coinCounter(world, gameplay.transform(), {1, 1}, {-180, -90});
    eng::Button& restart = kit::button(world, "RestartButton", gameplay.transform(), at({0, 1}, {110, -90}, {130, 110}),
                                       "R", kit::kPink, [manager] {
                                           if (GameManager* gm = manager()) gm->RestartGame();
                                       });
    s.restart = &restart.gameObject();
    eng::GameObject& keys = kit::rect(world, "KeyBar", gameplay.transform(), at({0.5f, 1}, {0, -190}, {300, 90}));
    auto& keyBar = keys.addComponent<KeyBar>();
    for (int i = 0; i < 3; ++i) {
        kit::image(world, "Slot" + std::to_string(i), keys.transform(), at({0.5f, 0.5f}, {-100.0f + 100 * i, 0}, {80, 80}),
                   "key", {1, 1, 1, 0.25f});
        eng::Image& icon = kit::image(world, "Key" + std::to_string(i), keys.transform(),
                                      at({0.5f, 0.5f}, {-100.0f + 100 * i, 0}, {80, 80}), "key", kit::kGold);
        keyBar.keys.push_back(&icon.gameObject());
    }
    s.keyBar = &keyBar;
    s.flyingKey = &buildFlyingKey(world, gameplay.transform());
    eng::GameObject& statements = kit::rect(world, "UiStatements", gameplay.transform(), stretch());
    s.statements = &statements.transform();

    // Cash labels over the cakes and the coin fountain towards the counter. They
    // live on the canvas itself, so a label still shows when a failure hides the run's screen.
    eng::Text& cashLabel = kit::label(world, "CashLabel", canvas, at({0.5f, 0.5f}, {0, 0}, {260, 80}), "+10", 54,
                                      kit::kGold);
    cashLabel.wrap = false;  // one line, however the label is scaled while it rises
    auto& amount = cashLabel.gameObject().addComponent<CashAmount>();
    amount.txt = &cashLabel;
    cashLabel.gameObject().addComponent<eng::Animator>().setController(CashAmount::RiseAndFade());
    cashLabel.gameObject().setActive(false);
    auto& cashAnim = canvasObject.addComponent<CashAnim>();
    cashAnim.PrefebObj = &amount;
    cashAnim.PollingArray.resize(12);  // the pool's size
    eng::Image& coinImage = kit::image(world, "FlyingCoin", canvas, at({0.5f, 0.5f}, {0, 0}, {70, 70}), "coin",
                                       Color::white());
    auto& coin = coinImage.gameObject().addComponent<MoveCoins>();
    coin.RT = coinImage.getComponent<eng::RectTransform>();
    coin.behavior = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    coinImage.gameObject().setActive(false);
    auto& fountain = canvasObject.addComponent<CoinsGenerator>();
    fountain.coin1 = &coin;
    fountain.endingPosition = &s.coinbar->transform();
    fountain.totalNumOfCoins = 8;
    fountain.PollingArray.resize(24);  // the pool's size
    s.coins = &fountain;

    // --- Level complete ---
    eng::GameObject& complete = kit::rect(world, "LevelCompleteScreen", canvas, stretch());
    complete.addComponent<LevelComplete>();
    s.complete = &complete;
    kit::image(world, "Shade", complete.transform(), stretch(), "", kit::kShade, true);
    // The reward offers fill the lower half of the card.
    eng::Image& card = kit::image(world, "Card", complete.transform(), at({0.5f, 0.5f}, {0, 0}, {900, 1100}),
                                  "rounded", kit::kCream);
    easeIn(card.gameObject(), 0.35f);
    outline(kit::label(world, "Title", card.transform(), at({0.5f, 1}, {0, -100}, {840, 120}), "LEVEL COMPLETE", 76,
                       kit::kMint),
            5);
    // The stars pop in one after another once the card is up.
    const auto showStar = SceneDressing::current().revealInTurn(card.gameObject());
    for (int i = 0; i < 3; ++i) {
        eng::Image& star = kit::image(world, "Star" + std::to_string(i), card.transform(),
                                      at({0.5f, 0.76f}, {-180.0f + 180 * i, i == 1 ? 30.0f : 0.0f}, {150, 150}), "star",
                                      kit::kGold);
        easeIn(star.gameObject(), 0.25f);
        showStar(star.gameObject(), i == 0 ? 0.3f : 0.2f);
    }
    s.wonText = &kit::label(world, "WonText", card.transform(), at({0.5f, 0.62f}, {0, 0}, {800, 80}), "YOUR REWARD",
                            52, kit::kCocoa);

    // --- Failure screens ---
    s.fail = &failScreen(world, canvas, "LevelFailScreen", "OOPS!", true);
    // Continue: a rewarded video, then the fail screen's Skip revives the run.
    auto& revive = s.fail->RewardBtn->gameObject().addComponent<ShowRewardedAd>();
    revive.PanelName = "FailScreen";
    revive.Location = "Revive";
    revive.OnRewarded.addListener([screen = eng::Ref<FailScreen>(s.fail)] {
        if (FailScreen* live = screen.get()) live->Skip();
    });
    s.fail->NormalBtn->onClick.addListener([screen = eng::Ref<FailScreen>(s.fail)] {
        if (FailScreen* live = screen.get()) live->Retry();
    });
    // Its title says why the customers turned the cakes down; the finish line and
    // the cake set popup write it.
    s.failOnEnd = &failScreen(world, canvas, "FailOnEnd", FinishLine::kNotEnoughCakesTitle, false);

    buildShopScreens(world, b, s);  // the shop and the upgrades
    buildGiftScreens(world, b, s);  // the menu's gift corner and settings
    buildEndingScreens(world, b, s);

    // The loading overlay of adverts sits above everything.
    eng::GameObject& loading = kit::rect(world, "AdLoadingPanel", canvas, stretch());
    auto& group = loading.addComponent<eng::CanvasGroup>();
    kit::image(world, "Shade", loading.transform(), stretch(), "", kit::kShade, true);
    kit::label(world, "Text", loading.transform(), at({0.5f, 0.55f}, {0, 0}, {800, 100}), "LOADING", 70, Color::white());
    eng::Image& loadingBar = kit::image(world, "Bar", loading.transform(), at({0.5f, 0.48f}, {0, 0}, {600, 36}),
                                        "rounded", kit::kGold);
    loadingBar.type = eng::ImageType::Filled;
    loadingBar.fillMethod = eng::FillMethod::Horizontal;
    SceneDressing::current().adLoadingOverlay(canvasObject, group, loadingBar);
    loading.setActive(false);
}

void wireManager(eng::World& world, Built& b, Screens& s) {
    eng::GameObject& go = root(world, b, "GameManager");
    auto& gm = go.addComponent<GameManager>();
    b.manager = &gm;
    gm.Player = b.movement;
    for (LevelProperties* level : b.levels) gm.Levels.emplace_back(level);
    gm.CashOnCanvas = s.coins;
    gm.MainMenuScreen = s.menu;
    gm.GamePlayScreen = s.gameplay;
    gm.LevelCompleteScreen = s.complete;
    gm.RestartButton = s.restart;
    gm.TouchFeild = s.touch;
    gm.Key = s.flyingKey;
    gm.cakeUpgradeScreen = s.cakeUpgrade;
    gm.endingAnimation = s.reactions;
    gm.customerEnding = b.ending;
    gm.WonText = s.wonText;
    gm.Splat = s.splat;
    gm.LevelFailScreen = s.fail;
    gm.FailOnEnd = s.failOnEnd;
    gm.UiStatements = s.statements;
    gm.m_Keybar = s.keyBar;
    gm.roadTexture = "Road";
    gm.roadBoundMat = "RoadBound";
    gm.coinbar = s.coinbar;
    gm.multiEnv = b.multiEnv;
    gm.MainCamera = b.mainCamera;
    gm.randomRewardAmount = 250;
    // The shop and the upgrades.
    gm.Upgrading = s.upgradesButton;
    gm.ShopeButton = s.shopButton;
    gm.ShopPanel = s.shopPanel;
    gm.RandomgiftButton = s.randomGiftButton;  // the gift corner's random gift
}

}  // namespace

void buildGameScene(eng::World& world, const GameSceneContent& content) {
    loadMaterials(world, content);
    buildManagers(world);
    Built built;
    Screens screens;
    buildEnvironment(world, built);
    buildCameras(world, built);
    buildLevels(world, built, content);
    buildPlayer(world, built, content);
    buildCustomerEnding(world, built, content);
    buildCakeCamera(world, built);
    buildCanvas(world, built, screens);
    buildMagnet(world, built, screens);
    wireManager(world, built, screens);
    checkSceneLinks(built, screens);
    // One pass of awake/onEnable over the whole scene, as a scene load does.
    world.finishConstruction(std::span<eng::GameObject* const>(built.roots));
}

void registerGameScene(eng::World& world, GameSceneContent content) {
    world.registerScene(kGameSceneName, [content](eng::World& w) { buildGameScene(w, content); });
}

}  // namespace game
