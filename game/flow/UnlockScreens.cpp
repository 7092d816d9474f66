// The pieces of the game scene that show power-ups and progress: the runner's
// magnet with its time bar, the flying key behind GameManager's Key, and the
// unlock bar of the completion card with its table of levels.
#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ending/MoveToWards.h"
#include "game/ending/NextUnlock.h"
#include "game/flow/GameSceneParts.h"
#include "game/flow/SceneKit.h"
#include "game/runner/MagnetController.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

using eng::Color;
using kit::at;
using kit::stretch;

// The unlock table: levels 1-3 fill the cupcake, 4-7 the doughnut, 8-12 the
// surprise box, then each kind again over six levels: thirty rows, one per
// shipped level. A kind's last row ends at exactly 1, which pops it up.
std::vector<NextUnlockAdapter> unlockTable() {
    struct Run {
        fillBarType kind;
        int levels;
    };
    constexpr std::array<Run, 6> runs{{{fillBarType::CupCake, 3},
                                       {fillBarType::Donut, 4},
                                       {fillBarType::none, 5},
                                       {fillBarType::CupCake, 6},
                                       {fillBarType::Donut, 6},
                                       {fillBarType::none, 6}}};
    std::vector<NextUnlockAdapter> rows;
    for (const Run& run : runs)
        for (int i = 0; i < run.levels; ++i) {
            const float from = static_cast<float>(i) / static_cast<float>(run.levels);
            const float to = i + 1 == run.levels ? 1.0f : static_cast<float>(i + 1) / static_cast<float>(run.levels);
            rows.push_back({run.kind, {from, to}});
        }
    return rows;
}

// A kind's picture in the pop-up: its icon on a dark badge, with its name.
eng::GameObject& kindModel(eng::World& world, eng::Transform& holder, const std::string& name,
                           const std::string& sprite) {
    eng::GameObject& model = kit::rect(world, name, holder, stretch());
    eng::Image& badge = kit::image(world, "Badge", model.transform(), at({0.5f, 0.5f}, {-190, 0}, {130, 130}),
                                   "rounded", kit::kCocoa);
    kit::image(world, "Picture", badge.transform(), at({0.5f, 0.5f}, {0, 0}, {100, 100}), sprite, Color::white());
    kit::label(world, "Name", model.transform(), at({0.5f, 0.5f}, {80, 0}, {380, 80}), name, 54, kit::kPink);
    model.setActive(false);
    return model;
}

}  // namespace

void buildMagnet(eng::World& world, Built& b, Screens& s) {
    // The time bar, under the key bar of the run's screen.
    eng::GameObject& bar = kit::rect(world, "MagnetBar", s.gameplay->transform(), at({0.5f, 1}, {0, -290}, {460, 70}));
    kit::image(world, "Back", bar.transform(), stretch(), "rounded", kit::kShade);
    kit::label(world, "Label", bar.transform(), at({0, 0.5f}, {85, 0}, {160, 60}), "MAGNET", 34, Color::white());
    eng::Image& fill = kit::image(world, "Fill", bar.transform(), at({0.5f, 0.5f}, {70, 0}, {270, 30}), "rounded",
                                  kit::kSky);
    fill.type = eng::ImageType::Filled;
    fill.fillMethod = eng::FillMethod::Horizontal;
    bar.setActive(false);

    // The magnet itself: a trigger volume around the runner that pulls coins in.
    eng::GameObject& magnet = world.createUnderConstruction("Magnet", &b.player->transform());
    magnet.tag = "Magnet";
    auto& volume = magnet.addComponent<eng::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {6, 3, 7};
    volume.center = {0, 1, 2};
    auto& controller = magnet.addComponent<MagnetController>();
    controller.MagneFillBar = &bar;
    controller.MagneFillImg = &fill;
    magnet.setActive(false);
    b.movement->Magnet = &controller;
}

eng::GameObject& buildFlyingKey(eng::World& world, eng::Transform& gameplay) {
    // The template must be active itself, so each clone flies at once; its holder
    // keeps it out of play.
    eng::GameObject& holder = kit::rect(world, "Templates", gameplay, stretch());
    holder.setActive(false);
    eng::Image& key = kit::image(world, "Key", holder.transform(), at({0.5f, 0.5f}, {0, 0}, {90, 90}), "key",
                                 kit::kGold);
    key.gameObject().addComponent<MoveToWards>();
    return key.gameObject();
}

void buildUnlockBar(eng::World& world, eng::Transform& card) {
    // Above the card, clear of the reward offers: the pop-up stays once it shows.
    const kit::Place abovePill = at({0.5f, 1}, {0, 95}, {640, 120});
    eng::Image& pill = kit::image(world, "NextUnlock", card, abovePill, "rounded", kit::kCream);
    eng::GameObject& barObject = pill.gameObject();
    auto& unlock = barObject.addComponent<NextUnlock>();
    kit::label(world, "Caption", barObject.transform(), at({0, 0.5f}, {140, 0}, {240, 60}), "NEXT CAKE", 38,
               kit::kCocoa);
    // A dark badge, so light icons (the doughnut's ring) read against it.
    eng::Image& badge = kit::image(world, "Badge", barObject.transform(), at({0.5f, 0.5f}, {20, 0}, {104, 104}),
                                   "rounded", kit::kCocoa);
    unlock.BG_Icon = &kit::image(world, "BG_Icon", badge.transform(), at({0.5f, 0.5f}, {0, 0}, {84, 84}), "cake",
                                 {1, 1, 1, 0.25f});
    eng::Image& icon = kit::image(world, "Main_Icon", badge.transform(), at({0.5f, 0.5f}, {0, 0}, {84, 84}), "cake",
                                  Color::white());
    icon.type = eng::ImageType::Filled;
    icon.fillMethod = eng::FillMethod::Vertical;
    icon.fillOrigin = eng::FillBottom;
    unlock.Main_Icon = &icon;
    unlock.Percent = &kit::label(world, "Percent", barObject.transform(), at({1, 0.5f}, {-110, 0}, {190, 80}), "0%",
                                 56, kit::kPink);
    // Linear over the 2 s: the icon fills at an even pace and ends exactly at its row's end.
    unlock.Behavior = eng::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    unlock.Next_Unlock = unlockTable();

    eng::Image& logo = kit::image(world, "Logo", card, abovePill, "rounded", kit::kCream);
    kit::label(world, "Text", logo.transform(), stretch(), "MORE CAKES SOON!", 48, kit::kPink);
    logo.gameObject().setActive(false);
    unlock.Logo = &logo.gameObject();

    // The pop-up takes the bar's place, a little larger.
    eng::Image& popUp = kit::image(world, "PopUp", card, at({0.5f, 1}, {0, 140}, {720, 250}), "rounded", kit::kCream,
                                   true);
    kit::label(world, "Title", popUp.transform(), at({0.5f, 1}, {30, -45}, {600, 70}), "NEW CAKE UNLOCKED!", 46,
               kit::kMint);
    eng::Image& sticker = kit::image(world, "Sticker", popUp.transform(), at({0, 1}, {30, -30}, {96, 96}), "rounded",
                                     kit::kGold);
    unlock.Pop_Icon = &kit::image(world, "Pop_Icon", sticker.transform(), at({0.5f, 0.5f}, {0, 0}, {76, 76}), "cake",
                                  Color::white());
    eng::GameObject& holder = kit::rect(world, "PopObj", popUp.transform(), at({0.5f, 0}, {0, 85}, {700, 150}));
    unlock.PopObj = &holder;
    unlock.PopUp = &popUp.gameObject();
    unlock.Data = {
        {fillBarType::CupCake, "cake", &kindModel(world, holder.transform(), "CUPCAKE", "cake")},
        {fillBarType::Donut, "circle", &kindModel(world, holder.transform(), "DOUGHNUT", "circle")},
        {fillBarType::none, "gift", &kindModel(world, holder.transform(), "SURPRISE BOX", "gift")},
    };
    popUp.gameObject().setActive(false);
}

}  // namespace game
