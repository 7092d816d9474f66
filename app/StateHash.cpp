/*
 * Folds the state of a world into one 64-bit number by feeding values in a fixed order into a
 * running hash. gameStateHash picks the values and addCake those of one cake; every add overload
 * ends in byte, where the hash changes. Each step builds on the one before, so adding, dropping or
 * reordering a value gives other hashes than those already recorded.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstdio>

#include "app/RunReport.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/PlayerMovement.h"

namespace app {

void StateHash::byte(unsigned char b) {
    // The XOR must come before the multiplication, as FNV-1a has it. The product wraps modulo
    // 2^64, which unsigned arithmetic defines.
    hash_ ^= b;
    hash_ *= 1099511628211ull;
}

void StateHash::add(std::uint64_t v) {
    // Shifting takes the lowest byte first whatever the machine's own byte order: 258 goes in as
    // 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
}

// The special values return before llround, which has no specified result for them. An ordinary
// 1.2346 becomes 1235 steps.
void StateHash::add(double v) {
    // Not-a-number and the infinities get values of their own; -0.0004 and 0 are both 0.
    if (std::isnan(v)) return add(std::uint64_t{0x7ff8000000000000ull});
    if (std::isinf(v)) return add(std::uint64_t{v > 0 ? 0x7ff0000000000000ull : 0xfff0000000000000ull});
    add(static_cast<std::int64_t>(std::llround(v / kQuantum)));
}

void StateHash::add(const eng::Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
}

void StateHash::add(std::string_view text) {
    // The length keeps neighbouring texts apart: "ab" then "c" would otherwise feed the same bytes
    // as "a" then "bc".
    add(static_cast<std::uint64_t>(text.size()));
    for (char c : text) byte(static_cast<unsigned char>(c));
}

std::string StateHash::text(std::uint64_t value) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
    return buf;
}

namespace {

void addCake(StateHash& h, const game::CupProperties& cake) {
    h.add(cake.transform().position());
    h.add(cake.Index);
    h.add(cake.isFilled);
    h.add(cake.IsBaked);
    h.add(cake.isCreamed);
    h.add(cake.IsBadCake());
    // Every mould's switches and colours: a gate that changes any part shows.
    h.add(static_cast<std::uint64_t>(cake.AllObjs.size()));
    for (const game::CupType& mould : cake.AllObjs) {
        h.add(mould.shown);
        // Packs the switches 64 to a word: switch 65 is bit 1 of the second word. The inner bound
        // stops a last, partly used word at kMaxMouldParts.
        for (std::size_t part = 0; part < game::kMaxMouldParts; part += 64) {
            std::uint64_t word = 0;
            for (std::size_t bit = 0; bit < 64 && part + bit < game::kMaxMouldParts; ++bit)
                if (mould.on.test(part + bit)) word |= std::uint64_t{1} << bit;
            h.add(word);
        }
        h.add(static_cast<std::uint64_t>(mould.tints.size()));
        for (const game::PartTint& tint : mould.tints) {
            h.add(static_cast<int>(tint.part));
            h.add(tint.color.r);
            h.add(tint.color.g);
            h.add(tint.color.b);
            h.add(tint.color.a);
            h.add(tint.hidesTexture);
        }
    }
}

}  // namespace

std::uint64_t gameStateHash(eng::World& world) {
    StateHash h;
    h.add(world.sceneName());
    h.add(runState(world));
    h.add(game::GameData::LevelNo());
    h.add(game::GameData::VisibleLevelId());
    h.add(game::GameData::Coins());
    h.add(world.prefs().getInt("KeyVal", 0));
    game::GameManager* gm = game::GameManager::Instance();
    // A manager of another world counts as no player, and the flag hashed next records which case
    // it was.
    const game::PlayerMovement* player = gm && &gm->world() == &world ? gm->Player.get() : nullptr;
    h.add(player != nullptr);
    if (player) {
        h.add(player->transform().position());
        const game::CupReference* stack = player->CakeRef.get();
        const std::uint64_t joined = stack ? stack->AllObjsToFollow.size() : 0;
        h.add(joined);
        if (stack) {
            h.add(static_cast<bool>(stack->mainCakeProperty));
            if (stack->mainCakeProperty) addCake(h, *stack->mainCakeProperty);
            for (const auto& cake : stack->AllObjsToFollow) {
                // An empty slot still adds its flag, so a gap in the row changes the hash.
                h.add(static_cast<bool>(cake));
                if (cake) addCake(h, *cake);
            }
        }
    }
    return h.value();
}

}  // namespace app
