#include "game/presentation/GameSounds.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/sound/AudioSource.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundSynth.h"

namespace game {

namespace {

constexpr float kEffectPeak = 0.6f;  // one-shots, before the caller's volume factor
constexpr float kMusicPeak = 0.6f;   // the music loop; it is played at 0.25 on top

float hz(float midi) { return SoundSynth::midiHz(midi); }

// A bright plucked note: the building block of chimes, coins and arpeggios.
SynthNote pluck(float start, float midi, float length, float gain, float decay = 6) {
    return {.start = start, .length = length, .hz = hz(midi), .gain = gain, .wave = SynthWave::Warm,
            .attack = 0.004f, .decay = decay, .release = std::min(0.08f, length / 3)};
}

// A quick upward pitch flick: the "pop" of things landing on a cake.
SynthNote pop(float start, float fromHz, float toHz, float length, float gain) {
    return {.start = start, .length = length, .hz = fromHz, .gain = gain, .attack = 0.003f, .decay = 18,
            .release = 0.02f, .glideToHz = toHz};
}

// A small bell: a few inharmonic partials that die away at their own rates.
void bell(SoundSynth& s, float start, float baseHz, float length, float gain) {
    const float ratios[] = {1.0f, 2.76f, 5.4f};
    const float gains[] = {1.0f, 0.35f, 0.12f};
    const float decays[] = {5, 9, 14};
    for (int i = 0; i < 3; ++i) {
        s.note({.start = start, .length = length, .hz = baseHz * ratios[i], .gain = gain * gains[i],
                .attack = 0.002f, .decay = decays[i], .release = 0.05f});
    }
}

eng::ClipHandle click(const char* name, float toneHz) {
    return SoundSynth::deferred(name, 0.07f, 0.45f, [toneHz](SoundSynth& s) {
        s.note({.length = 0.06f, .hz = toneHz, .gain = 0.5f, .attack = 0.002f, .decay = 70, .release = 0.015f});
        s.noise(0, 0.02f, 0.12f, 200, 3500, 3);
    });
}

eng::ClipHandle buttonClick() {
    return SoundSynth::deferred("button_click", 0.14f, 0.5f, [](SoundSynth& s) {
        s.note(pluck(0, 81, 0.05f, 0.4f, 40));       // A5
        s.note(pluck(0.035f, 88, 0.1f, 0.45f, 30));  // E6
    });
}

eng::ClipHandle pickGood(const char* name, float fromHz, float toHz, float chimeMidi) {
    return SoundSynth::deferred(name, 0.32f, kEffectPeak, [=](SoundSynth& s) {
        s.note(pop(0, fromHz, toHz, 0.09f, 0.6f));
        s.note(pluck(0.05f, chimeMidi, 0.26f, 0.3f, 12));
    });
}

eng::ClipHandle pickBad() {
    return SoundSynth::deferred("pick_bad", 0.34f, 0.5f, [](SoundSynth& s) {
        for (float detune : {1.0f, 0.985f}) {
            s.note({.length = 0.32f, .hz = 330 * detune, .gain = 0.4f, .wave = SynthWave::Triangle, .attack = 0.006f,
                    .decay = 4, .release = 0.08f, .glideToHz = 150 * detune, .vibratoHz = 9, .vibratoDepth = 0.5f});
        }
    });
}

eng::ClipHandle completeChime() {
    return SoundSynth::deferred("complete_chime", 1.0f, kEffectPeak, [](SoundSynth& s) {
        const float chord[] = {72, 76, 79};  // C5 E5 G5
        for (int i = 0; i < 3; ++i) s.note(pluck(0.03f * i, chord[i], 0.95f, 0.35f, 3));
    });
}

eng::ClipHandle failFall() {
    return SoundSynth::deferred("fail_fall", 1.3f, 0.55f, [](SoundSynth& s) {
        const float notes[] = {67, 64, 60};  // G4 E4 C4, then a long G3
        for (int i = 0; i < 3; ++i) {
            SynthNote n = pluck(0.18f * i, notes[i], 0.35f, 0.4f, 4);
            n.wave = SynthWave::Triangle;
            s.note(n);
        }
        SynthNote last = pluck(0.54f, 55, 0.75f, 0.45f, 2.5f);
        last.wave = SynthWave::Triangle;
        last.glideToHz = hz(54);
        last.vibratoHz = 5;
        last.vibratoDepth = 0.25f;
        last.release = 0.25f;
        s.note(last);
    });
}

// The classic two-note coin: a short low note and a ringing high one.
eng::ClipHandle coin(const char* name, float low, float high, float length, float peak) {
    return SoundSynth::deferred(name, length, peak, [=](SoundSynth& s) {
        s.note(pluck(0, low, 0.08f, 0.4f, 10));
        s.note(pluck(0.065f, high, length - 0.07f, 0.45f, 8));
    });
}

eng::ClipHandle cashMove(const char* name, float midi) {
    return SoundSynth::deferred(name, 0.18f, 0.45f, [midi](SoundSynth& s) {
        s.note(pluck(0, midi, 0.12f, 0.4f, 22));
        s.note(pluck(0.03f, midi + 7, 0.14f, 0.25f, 22));
    });
}

eng::ClipHandle giftOpen() {
    return SoundSynth::deferred("gift_open", 0.9f, kEffectPeak, [](SoundSynth& s) {
        s.noise(0, 0.2f, 0.15f, 12, 2500, 5, 0.02f);
        const float up[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
        for (int i = 0; i < 5; ++i) s.note(pluck(0.06f * i, up[i], 0.4f, 0.3f, 6));
        bell(s, 0.3f, hz(96), 0.55f, 0.12f);  // C7 sparkle on top
    });
}

eng::ClipHandle keyPick() {
    return SoundSynth::deferred("key_pick", 0.7f, 0.5f, [](SoundSynth& s) {
        bell(s, 0, hz(91), 0.6f, 0.4f);      // G6
        bell(s, 0.08f, hz(96), 0.6f, 0.3f);  // C7
    });
}

eng::ClipHandle poof() {
    return SoundSynth::deferred("poof", 0.32f, 0.5f, [](SoundSynth& s) {
        s.noise(0, 0.3f, 0.6f, 14, 1200, 11, 0.01f);
        s.note(pop(0, 200, 80, 0.2f, 0.3f));
    });
}

eng::ClipHandle levelComplete() {
    return SoundSynth::deferred("level_complete", 1.5f, kEffectPeak, [](SoundSynth& s) {
        const float up[] = {72, 76, 79, 84};  // C5 E5 G5 C6
        for (int i = 0; i < 4; ++i) s.note(pluck(0.1f * i, up[i], 0.6f, 0.35f, 3));
        for (float m : {84.0f, 88.0f, 91.0f}) s.note(pluck(0.42f, m, 1.05f, 0.25f, 2.5f));  // C6 E6 G6
    });
}

eng::ClipHandle machinePick() {
    return SoundSynth::deferred("machine_pick", 0.38f, 0.55f, [](SoundSynth& s) {
        s.note(pop(0, 500, 1200, 0.07f, 0.5f));
        s.note(pluck(0.05f, 79, 0.22f, 0.3f, 10));  // G5
        s.note(pluck(0.1f, 84, 0.26f, 0.3f, 10));   // C6
    });
}

eng::ClipHandle toppingPick() {
    return SoundSynth::deferred("topping_pick", 0.12f, 0.5f, [](SoundSynth& s) {
        s.note(pop(0, 600, 1100, 0.09f, 0.6f));
        s.noise(0, 0.03f, 0.1f, 120, 3000, 17);
    });
}

eng::ClipHandle hitThud() {
    return SoundSynth::deferred("hit_thud", 0.34f, 0.7f, [](SoundSynth& s) {
        s.note({.length = 0.32f, .hz = 140, .gain = 1, .attack = 0.002f, .decay = 10, .release = 0.05f,
                .glideToHz = 45});
        s.noise(0, 0.12f, 0.6f, 30, 600, 23);
    });
}

eng::ClipHandle reactionBoing() {
    return SoundSynth::deferred("reaction_boing", 0.4f, 0.5f, [](SoundSynth& s) {
        s.note({.length = 0.38f, .hz = 220, .gain = 0.5f, .wave = SynthWave::Triangle, .attack = 0.005f, .decay = 3,
                .release = 0.1f, .glideToHz = 520, .vibratoHz = 12, .vibratoDepth = 1});
    });
}

// A wet splash: a soft wash of noise with bubbles rising through it.
eng::ClipHandle liquidSplash(const char* name, unsigned seed) {
    return SoundSynth::deferred(name, 0.42f, 0.55f, [seed](SoundSynth& s) {
        s.noise(0, 0.4f, 0.5f, 9, 1800, seed, 0.008f);
        eng::Random random(seed);
        for (int i = 0; i < 6; ++i) {
            SynthNote bubble;
            bubble.start = random.range(0.02f, 0.28f);
            bubble.hz = random.range(350.0f, 550.0f);
            bubble.glideToHz = bubble.hz * random.range(2.0f, 2.8f);
            bubble.length = random.range(0.04f, 0.07f);
            bubble.gain = random.range(0.2f, 0.35f);
            bubble.attack = 0.003f;
            bubble.decay = 30;
            bubble.release = 0.015f;
            s.note(bubble);
        }
    });
}

eng::ClipHandle distributionPop() {
    return SoundSynth::deferred("distribution_pop", 0.3f, 0.5f, [](SoundSynth& s) {
        s.noise(0, 0.2f, 0.2f, 6, 900, 29, 0.05f);
        s.note(pop(0.02f, 300, 700, 0.08f, 0.5f));
        s.note(pluck(0.05f, 81, 0.22f, 0.35f, 12));  // A5
    });
}

constexpr float kBeat = 0.5f;  // s, 120 bpm
constexpr float kEighth = kBeat / 2;

// The loop's notes: a plucked melody over a bouncing bass and off-beat chord
// stabs, I-vi-IV-V in C, and a soft shaker on every eighth.
void composeMusic(SoundSynth& s) {
    const float bassRoot[] = {48, 45, 41, 43};  // C3 A2 F2 G2
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = 4 * kBeat * bar;
        const float pattern[] = {0, 7, 12, 7};  // root, fifth, octave, fifth
        for (int beat = 0; beat < 4; ++beat) {
            const SynthNote b{.start = barStart + kBeat * beat, .length = 0.42f,
                              .hz = hz(bassRoot[bar] + pattern[beat]), .gain = 0.35f, .wave = SynthWave::Reed,
                              .attack = 0.01f, .decay = 2.5f, .release = 0.08f};
            s.note(b);
            // Off-beat stab of the bar's chord.
            for (float m : chords[bar]) {
                SynthNote c = pluck(b.start + kEighth, m, 0.2f, 0.07f, 9);
                c.wave = SynthWave::Triangle;
                s.note(c);
            }
        }
    }

    struct MelodyNote {
        int at;  // eighths from the loop's start
        float midi;
        int eighths;
    };
    static const MelodyNote melody[] = {
        {0, 76, 2},  {2, 79, 1},  {3, 81, 1},  {4, 79, 2},  {6, 76, 1},  {7, 74, 1},   // C
        {8, 72, 2},  {10, 76, 1}, {11, 81, 1}, {12, 79, 3}, {15, 76, 1},               // Am
        {16, 77, 2}, {18, 81, 1}, {19, 84, 1}, {20, 81, 2}, {22, 79, 1}, {23, 77, 1},  // F
        {24, 74, 2}, {26, 79, 1}, {27, 83, 1}, {28, 86, 2}, {30, 83, 1}, {31, 79, 1},  // G
    };
    for (const MelodyNote& m : melody)
        s.note(pluck(m.at * kEighth, m.midi, m.eighths * kEighth + 0.15f, 0.3f, 4));

    for (int i = 0; i < 32; ++i) s.noise(i * kEighth, 0.05f, i % 2 == 0 ? 0.035f : 0.02f, 60, 6000, 100u + i);
}

// A cheerful loop, 4 bars at 120 bpm (8 s). Tails past the end wrap round to
// the start, so it loops without a seam. The longest clip by far: it is made
// when something first needs its samples, never before the menu shows.
eng::ClipHandle musicLoop() {
    return SoundSynth::deferred("music_sunny_loop", 16 * kBeat, kMusicPeak, composeMusic, /*looping=*/true);
}

}  // namespace

const std::vector<eng::ClipHandle>& GameSounds::clips() {
    // Clips never change once made, so every world of the process shares them.
    static const std::vector<eng::ClipHandle> shared = makeClips();
    return shared;
}

std::vector<eng::ClipHandle> GameSounds::makeClips() {
    return {
        click("ui_click_1", 1500),
        click("ui_click_2", 1300),
        musicLoop(),
        pickGood("pick_good_1", 350, 900, 84),   // C6 chime
        pickGood("pick_good_2", 400, 1000, 88),  // E6 chime
        pickBad(),
        completeChime(),
        failFall(),
        coin("coin_add", 83, 88, 0.45f, 0.5f),          // B5 E6
        coin("cash_pickup_1", 88, 95, 0.42f, 0.5f),     // E6 B6
        coin("cash_pickup_2", 86, 93, 0.42f, 0.5f),     // D6 A6
        buttonClick(),
        giftOpen(),
        keyPick(),
        poof(),
        cashMove("cash_move_1", 91),
        cashMove("cash_move_2", 93),
        cashMove("cash_move_3", 96),
        levelComplete(),
        machinePick(),
        toppingPick(),
        hitThud(),
        reactionBoing(),
        liquidSplash("liquid_splash_1", 41),
        liquidSplash("liquid_splash_2", 43),
        distributionPop(),
    };
}

void GameSounds::addClips(eng::AudioMixer& mixer) {
    for (const eng::ClipHandle& clip : clips()) mixer.addClip(clip);
}

std::vector<SoundClass> GameSounds::soundData() {
    auto entry = [](SoundType type, std::vector<std::string> clips) { return SoundClass{type, std::move(clips), true}; };
    return {
        entry(SoundType::OnClick, {"ui_click_1", "ui_click_2"}),
        entry(SoundType::BG, {"music_sunny_loop"}),
        entry(SoundType::PickGoodObj, {"pick_good_1", "pick_good_2"}),
        entry(SoundType::PickBadObj, {"pick_bad"}),
        entry(SoundType::Complete, {"complete_chime"}),
        entry(SoundType::Fail, {"fail_fall"}),
        entry(SoundType::CoinAddition, {"coin_add"}),
        entry(SoundType::CashPickup, {"cash_pickup_1", "cash_pickup_2"}),
        entry(SoundType::ButtonClick, {"button_click"}),
        entry(SoundType::GiftOpen, {"gift_open"}),
        entry(SoundType::KeyPick, {"key_pick"}),
        entry(SoundType::poof, {"poof"}),
        entry(SoundType::CashMove, {"cash_move_1", "cash_move_2", "cash_move_3"}),
        entry(SoundType::levelComplete, {"level_complete"}),
        entry(SoundType::machinePick, {"machine_pick"}),
        entry(SoundType::toppingPick, {"topping_pick"}),
        entry(SoundType::Hit, {"hit_thud"}),
        entry(SoundType::OnReaction, {"reaction_boing"}),
        entry(SoundType::liquid, {"liquid_splash_1", "liquid_splash_2"}),
        entry(SoundType::distribution, {"distribution_pop"}),
    };
}

eng::GameObject& buildSoundManager(eng::World& world) {
    GameSounds::addClips(world.requireSystem<eng::AudioMixer>());

    // Built whole before it wakes, so the manager sees its sources and table at once.
    eng::GameObject& root = world.createUnderConstruction("SoundManager");
    auto source = [&](const char* name, bool loop) -> eng::AudioSource& {
        eng::GameObject& child = world.createUnderConstruction(name, &root.transform());
        auto& audio = child.addComponent<eng::AudioSource>();
        audio.playOnAwake = false;
        audio.loop = loop;
        return audio;
    };
    eng::AudioSource& oneShots = source("OneShotSound", false);
    eng::AudioSource& music = source("BgSound", true);

    auto& manager = root.addComponent<SoundManager>();
    manager.soundData = GameSounds::soundData();
    manager.OneShotSound = oneShots;
    manager.BgSound = music;
    world.finishConstruction(root);
    return root;
}

}  // namespace game
