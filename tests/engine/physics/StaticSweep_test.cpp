/*
 * Runs a sweep over spans along z against plain reference answers. The first test mirrors inserts,
 * erases, returns and moves in ordinary maps, commits once per round and then compares range
 * queries with a linear scan of the committed map. The second builds one sweep and checks that a
 * long-lived cursor reports the same ids in the same order as a separate forEach for each query.
 * Fixed seeds make a failing case repeat.
 */
#include "engine/physics/StaticSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "engine/math/Random.h"

namespace {

struct Span {
    float minZ, maxZ;
};

// Sorted because the expected list comes in the map's id order. Duplicates are kept, so an id
// reported twice fails the comparison.
std::vector<std::uint32_t> query(const eng::StaticSweep& sweep, float lo, float hi) {
    std::vector<std::uint32_t> out;
    sweep.forEach(lo, hi, [&](std::uint32_t id) { out.push_back(id); });
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::uint32_t> expected(const std::map<std::uint32_t, Span>& live, float lo, float hi) {
    std::vector<std::uint32_t> out;
    // Both ends are inclusive: a span from 10 to 12 is found by a query from 12 to 15, because 10
    // <= 15 and 12 >= 12.
    for (auto& [id, s] : live)
        if (s.minZ <= hi && s.maxZ >= lo) out.push_back(id);
    return out;
}

}  // namespace

TEST(StaticSweep, FindsWhatALinearScanFindsThroughInsertsErasesReturnsAndMoves) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        eng::Random rng(seed);
        eng::StaticSweep sweep;
        std::map<std::uint32_t, Span> live;    // committed
        std::map<std::uint32_t, Span> waiting;  // inserted, not yet committed
        std::map<std::uint32_t, Span> gone;     // erased, may come back
        std::uint32_t nextId = 0;
        auto randomSpan = [&] {
            const float z = rng.range(0.0f, 1000.0f);
            return Span{z, z + rng.range(0.0f, rng.value() < 0.05f ? 40.0f : 3.0f)};
        };
        for (int round = 0; round < 40; ++round) {
            // The limit is drawn again on each pass, so the loop ends at the first draw that is
            // not above i.
            for (int i = 0; i < rng.range(0, 60); ++i) {
                const Span s = randomSpan();
                sweep.insert(nextId, s.minZ, s.maxZ);
                waiting[nextId++] = s;
            }
            for (int i = 0; i < rng.range(0, 20) && !live.empty(); ++i) {
                auto it = std::next(live.begin(), rng.range(0, static_cast<int>(live.size())));
                if (rng.value() < 0.5f) {
                    sweep.erase(it->first, it->second.minZ);
                    gone[it->first] = it->second;
                    live.erase(it);
                } else {  // mostly small nudges, sometimes a long carry
                    const float dz = rng.value() < 0.8f ? rng.range(-2.0f, 2.0f) : rng.range(-300.0f, 300.0f);
                    const Span moved{it->second.minZ + dz, it->second.maxZ + dz};
                    // The sweep is told the old start as well as the new span, so the map entry
                    // may change only after this call.
                    sweep.move(it->first, it->second.minZ, moved.minZ, moved.maxZ);
                    it->second = moved;
                }
            }
            for (int i = 0; i < rng.range(0, 10) && !gone.empty(); ++i) {  // switched back on
                auto it = std::next(gone.begin(), rng.range(0, static_cast<int>(gone.size())));
                const Span s = rng.value() < 0.7f ? it->second : randomSpan();  // same place, or moved while off
                sweep.insert(it->first, s.minZ, s.maxZ);
                waiting[it->first] = s;
                gone.erase(it);
            }
            if (!waiting.empty() && rng.value() < 0.2f) {  // leaving before it ever joined
                auto it = waiting.begin();
                sweep.erase(it->first, it->second.minZ);
                gone[it->first] = it->second;
                waiting.erase(it);
            }
            sweep.commit();
            // Ids in waiting are never in live, so merge takes them all and leaves waiting empty
            // for the next round.
            live.merge(waiting);
            ASSERT_EQ(sweep.size(), live.size());
            for (int q = 0; q < 20; ++q) {
                const float lo = rng.range(-50.0f, 1050.0f);
                const float hi = lo + rng.range(0.0f, 30.0f);
                ASSERT_EQ(query(sweep, lo, hi), expected(live, lo, hi))
                    << "seed " << seed << " round " << round << " [" << lo << ", " << hi << "]";
            }
        }
    }
}

TEST(StaticSweep, CursorFindsWhatForEachFindsInTheSameOrder) {
    eng::Random rng(3);
    eng::StaticSweep sweep;
    std::uint32_t id = 0;
    for (int i = 0; i < 400; ++i) {  // gates every metre or so, a few long ones, some gone
        const float z = rng.range(0.0f, 500.0f);
        sweep.insert(id, z, z + rng.range(0.0f, rng.value() < 0.03f ? 20.0f : 0.5f));
        if (rng.value() < 0.1f) {
            sweep.commit();
            sweep.erase(id, z);
        }
        ++id;
    }
    sweep.commit();
    // Left unsorted, unlike query(), because the order itself is compared.
    auto viaForEach = [&](float lo, float hi) {
        std::vector<std::uint32_t> out;
        sweep.forEach(lo, hi, [&](std::uint32_t i) { out.push_back(i); });
        return out;
    };
    // A line of cakes in near-z order, with the odd step back, long jump and NaN
    // (the orders a cursor meets when game code puts a mover somewhere odd).
    eng::StaticSweep::Cursor cursor = sweep.cursor();
    float z = -30;
    for (int q = 0; q < 3000; ++q) {
        const float r = rng.value();
        // Nine steps in ten go forward by at most 0.7. The last hundredth leaves z where it was,
        // and above 0.995 the lower bound becomes NaN as well.
        if (r < 0.90f) z += rng.range(0.0f, 0.7f);
        else if (r < 0.95f) z -= rng.range(0.0f, 40.0f);
        else if (r < 0.99f) z += rng.range(0.0f, 200.0f);
        // Gates end by 520 at the latest, so the line runs clear of them before it jumps back to
        // the start.
        if (z > 560) z = -30;
        const float lo = r > 0.995f ? std::numeric_limits<float>::quiet_NaN() : z;
        const float hi = z + 0.6f;
        std::vector<std::uint32_t> got;
        cursor.forEach(lo, hi, [&](std::uint32_t i) { got.push_back(i); });
        ASSERT_EQ(got, viaForEach(lo, hi)) << "query " << q << " [" << lo << ", " << hi << "]";
    }
}
