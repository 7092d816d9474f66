#pragma once
// A scene for one cake's decorations, built in code: the runner (idle, so its
// slow-down timer holds still), a GameManager left inactive with the coin
// counter, the sound manager with one clip per sound (named after the sound), the
// particle manager with the machine effect, and a pool of cash labels.
//
// A cake made here has one part per variant of every part group in each mould
// (TestCatalogue.h); only the cover is shown at first, as on a fresh cake. Each
// part sits at its own spot, so the machine particle tells where it went, and
// every renderer shares one material.
//
// A test dresses a cake, settles the scene (presentation of the dressing done
// and forgotten), runs the gate under test and reads what it showed:
//   dress(cake); settle(cake); cake.Cherry(Good, 10); Effects seen = effects(cake);
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sound/AudioMixer.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/RecordingSink.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupProperties.h"
#include "game/ending/CashAmount.h"
#include "game/ending/CashAnim.h"
#include "game/ending/CoinsGenerator.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/Fakes.h"
#include "tests/game/cakes/StackScene.h"
#include "tests/game/cakes/TestCatalogue.h"

namespace caketest {

using game::CupColorLayer;
using game::CupItems;
using game::CupProperties;
using game::ObjectType;
using stacktest::partGroups;
using CupType = game::CupType;

constexpr ObjectType Good = ObjectType::Good;
constexpr ObjectType Bad = ObjectType::Bad;
constexpr int kAmount = 10;  // what every gate of these tests pays

// What one operation showed besides the parts it switched.
struct Effects {
    std::vector<std::string> sounds{};  // "liquid 0.5": sound and volume, in play order
    std::vector<std::string> labels{};  // cash label texts: "$10", "-$10" for a bad one
    std::string particleAt{};           // the part the machine particle stands on; "" for none
    bool slowedDown = false;            // the runner's SlowTimer was set to 0.5
    bool spun = false;                  // the cake turns about its vertical axis
    std::vector<int> vibrations{};      // milliseconds of each vibration asked
    friend bool operator==(const Effects&, const Effects&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Effects& e) {
    auto list = [&](const char* what, const auto& items) {
        os << what << " {";
        for (const auto& item : items) os << " " << item;
        os << " } ";
    };
    list("sounds", e.sounds);
    list("labels", e.labels);
    os << "particle '" << e.particleAt << "' " << (e.slowedDown ? "slowed " : "") << (e.spun ? "spun " : "");
    list("vibrations", e.vibrations);
    return os;
}

class CakeScene : public ::testing::Test {
protected:
    eng::World world;
    game::testing::ServiceFakes fakes;  // 4 GB of device memory
    game::testing::LogCapture log;
    eng::Device* device = nullptr;
    eng::RecordingSink* sink = nullptr;
    game::GameManager* manager = nullptr;
    game::PlayerMovement* player = nullptr;
    game::CoinsGenerator* counter = nullptr;
    game::CashAnim* cash = nullptr;
    game::ParticleManager* particles = nullptr;
    eng::MaterialPtr cakeMaterial;          // shared by every part of every cake
    std::vector<std::string> coverTextures = {"Cover0", "Cover1", "Cover2", "Cover3", "Cover4", "Cover5"};

    void SetUp() override {
        world.makeCurrent();
        resetStatics();
        device = &world.addSystem<eng::Device>(*eng::Device::profile("high"));

        eng::MaterialLibrary& library = eng::materialLibrary(world);
        for (std::size_t i = 0; i < coverTextures.size(); ++i) {
            const float shade = static_cast<float>(i) / 5;
            library.addTexture(coverTextures[i], eng::Texture::solid({shade, shade, 1, 1}));
        }
        cakeMaterial = eng::Material::create("Cake", eng::Color::white());
        cakeMaterial->setMainTexture(eng::Texture::solid({1, 0.9f, 0.8f, 1}));

        buildRunnerAndHub();
        buildSounds();
        buildParticles();
        buildCashLabels();
        world.step(1.0f / 60);  // every manager starts
    }
    void TearDown() override { resetStatics(); }

    static void resetStatics() {
        game::GameManager::ResetStatics();
        game::CashAnim::ResetStatics();
        game::SoundManager::ResetInstance();
        game::ParticleManager::ResetInstance();
        game::GameData::ResetRunState();
    }

    // --- Cakes ---

    // A cake of `moulds` moulds; mould 0 is the current one and the only one shown.
    CupProperties& makeCake(const std::string& name = "Cake", int moulds = 1, eng::Vec3 at = {0, 0.5f, 0}) {
        eng::GameObject& root = world.createUnderConstruction(name);
        root.tag = "Player";
        root.transform().setPosition(at);
        auto& cake = root.addComponent<CupProperties>();
        cake.CoverTextures = coverTextures;
        cake.Parts = &catalogue(moulds);
        cake.coverRendrer = "Mould0/Cover_Good";
        world.finishConstruction(root);
        return cake;
    }

    // Makes a cake and runs the frame in which it starts (rest scale, cover).
    CupProperties& startedCake(const std::string& name = "Cake", int moulds = 1) {
        CupProperties& cake = makeCake(name, moulds);
        world.step(1.0f / 60);
        return cake;
    }

    static CupType& mould(CupProperties& cake, int k = 0) { return cake.AllObjs.at(static_cast<std::size_t>(k)); }
    // A part of the current mould by its test name ("Cherry_1.Bad", "bacteria").
    static game::PartId part(const CupProperties& cake, const std::string& name) {
        const game::PartId id = partId(cake, name);
        EXPECT_NE(id, game::kNoPart) << name;
        return id;
    }
    // Switches parts of the current mould on, by their own names (a slot's own part,
    // wherever the slot points).
    static void show(CupProperties& cake, const std::vector<std::string>& names) {
        for (const std::string& name : names) mould(cake, cake.Index).setOn(part(cake, name), true);
        cake.StateChanged();
    }
    // The parts the current mould switches on, by name in catalogue order:
    // "Cover.Good Baked.Good Cherry_1.Good bacteria ".
    static std::string dressing(const CupProperties& cake) {
        std::string out;
        const CupType& m = cake.AllObjs.at(static_cast<std::size_t>(cake.Index));
        const auto& looks = cake.Parts->moulds().at(static_cast<std::size_t>(cake.Index)).parts;
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (m.isOn(static_cast<game::PartId>(i))) out += testName(looks[i].name) + " ";
        return out;
    }
    // The renderer of a part that shows.
    eng::MeshRenderer& rendererOf(CupProperties& cake, const std::string& name) {
        eng::MeshRenderer* renderer = cake.PartRenderer(part(cake, name));
        EXPECT_NE(renderer, nullptr) << name << " does not show";
        return *renderer;
    }

    // --- Reading the presentation ---

    // Lets every pulse, label and sound gate of what came before run out, then
    // forgets it all: the cake back at rest, nothing recorded, nothing showing.
    void settle(CupProperties& cake) {
        world.runFor(0.6);
        cake.stopAllRoutines();
        cake.transform().setLocalScale(cake.initObjSize);
        eng::tween::kill(cake.transform());
        cake.transform().setRotation(eng::math::identity());
        player->SlowTimer = 0;
        sink->events.clear();
        device->clearVibrations();
        for (const auto& label : cash->PollingArray)
            if (label) label->gameObject().setActive(false);
        if (eng::GameObject* fx = particles->particleData[0].particleHolder.get()) fx->setActive(false);
        spots_.clear();
        for (const auto& look : cake.Parts->moulds().at(static_cast<std::size_t>(cake.Index)).parts)
            spots_[testName(look.name)] = cake.transform().transformPoint(look.pose.position);
    }

    // What the last operations showed, read a few frames later (cash labels show
    // 0.025 s after they are asked). Call settle first.
    Effects effects(CupProperties& cake) {
        Effects e;
        e.spun = eng::tween::isTweening(cake.transform());
        e.slowedDown = player->SlowTimer == CupProperties::kSlowDownSeconds;
        world.runFrames(3);
        for (const eng::AudioEvent& event : sink->events) {
            if (event.kind != eng::AudioEvent::Kind::OneShot) continue;
            char volume[16];
            std::snprintf(volume, sizeof volume, "%g", static_cast<double>(event.volume));
            e.sounds.push_back(event.clip + " " + volume);
        }
        for (const auto& label : cash->PollingArray)
            if (label && label->gameObject().activeSelf()) e.labels.push_back(label->txt->text);
        if (eng::GameObject* fx = particles->particleData[0].particleHolder.get(); fx && fx->activeSelf()) {
            for (const auto& [name, at] : spots_)
                if (glm::length(at - fx->transform().position()) < 1e-4f) e.particleAt = name;
            if (e.particleAt.empty()) e.particleAt = "somewhere else";
        }
        for (const auto& v : device->vibrations())
            if (v.kind == eng::VibrationRecord::Kind::Vibrate) e.vibrations.push_back(v.milliseconds);
        return e;
    }

    // One catalogue per number of moulds, shared by the cakes made with it.
    game::CakeParts& catalogue(int moulds) {
        game::CakeParts*& parts = catalogues_[moulds];
        if (!parts) parts = &makeCatalogue(world, moulds, cakeMaterial);
        return *parts;
    }

private:
    std::map<std::string, eng::Vec3> spots_;  // world position of each part, taken when settled
    std::map<int, game::CakeParts*> catalogues_;

    void buildRunnerAndHub() {
        eng::GameObject& runner = world.createObject("Runner");
        runner.setActive(false);  // idle: the slow-down timer stays where a decoration put it
        player = &runner.addComponent<game::PlayerMovement>();
        // A peak of 1 half-way: a pulse swells by its full multiplier and comes back to rest.
        player->AnimBehavior = eng::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}});

        eng::GameObject& coins = world.createObject("CashOnCanvas");
        counter = &coins.addComponent<game::CoinsGenerator>();  // no coin pool: only the request shows

        eng::GameObject& hub = world.createObject("GameManager");
        hub.setActive(false);  // its level flow stays quiet
        manager = &hub.addComponent<game::GameManager>();
        manager->Player = player;
        manager->CashOnCanvas = counter;
    }

    void buildSounds() {
        auto& mixer = world.requireSystem<eng::AudioMixer>();
        sink = &mixer.emplaceSink<eng::RecordingSink>();
        eng::GameObject& root = world.createUnderConstruction("SoundManager");
        eng::GameObject& shots = world.createUnderConstruction("OneShotSound", &root.transform());
        auto& source = shots.addComponent<eng::AudioSource>();
        source.playOnAwake = false;
        auto& sounds = root.addComponent<game::SoundManager>();
        sounds.OneShotSound = source;
        const eng::EnumNames& names = enumNames(game::SoundType{});
        for (int i = 0; i < game::kSoundTypeCount; ++i) {
            const std::string name = names.nameOf(i);
            mixer.addClip(eng::AudioClip::tone(name, 440, 0.05f));
            sounds.soundData.push_back({static_cast<game::SoundType>(i), {name}, true});
        }
        world.finishConstruction(root);
    }

    void buildParticles() {
        eng::GameObject& fx = world.createUnderConstruction("PickMachineFx");
        auto& system = fx.addComponent<eng::ParticleSystem>();
        system.duration = 0.5f;
        system.playOnAwake = false;
        world.markTemplate(fx);
        eng::GameObject& root = world.createUnderConstruction("ParticleManager");
        particles = &root.addComponent<game::ParticleManager>();
        game::ParticleClass entry;
        entry.Type = game::ParticleType::PickMachine;
        entry.Particle = &fx;
        particles->particleData.push_back(entry);
        world.finishConstruction(root);
    }

    void buildCashLabels() {
        eng::GameObject& label = world.createUnderConstruction("CashLabel");
        label.addComponent<eng::RectTransform>();
        auto& amount = label.addComponent<game::CashAmount>();
        amount.txt = world.createUnderConstruction("Amount", &label.transform()).addComponent<eng::Text>();
        world.markTemplate(label);

        eng::GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<eng::Canvas>().scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
        eng::GameObject& labels = world.createObject("CashAnim", &canvas.transform());
        labels.addComponent<eng::RectTransform>();
        cash = &labels.addComponent<game::CashAnim>();
        cash->PrefebObj = amount;
        cash->PollingArray.resize(6);
    }
};

}  // namespace caketest
