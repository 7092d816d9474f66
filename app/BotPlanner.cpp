#include "app/BotPlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/hazards/FlameThrower.h"
#include "game/hazards/Flames.h"
#include "game/hazards/WaveMotion.h"

namespace app {

namespace {

using game::PickableCupType;

constexpr float kJoinValue = 3;        // a cake more for the customers
constexpr float kSpoilValue = 4;       // a cake spoiled by a bad gate
constexpr float kDecorateValue = 2;    // a fill, a bake or a cream on a cake ready for it
constexpr float kToppingValue = 1.5f;  // a topping on a creamed cake
constexpr float kLostCakeValue = 5;    // a cake knocked off or dropped
constexpr float kFailValue = 100;      // a hazard met with no joined cake ends the level
constexpr float kStayPenalty = 0.03f;  // per unit of sideways travel, so the bot keeps its line
constexpr float kLaterRowWeight = 0.9f;
constexpr float kLagTime = 0.05f;      // s of sideways lag per cake ahead of the main cake
constexpr float kBurntMainValue = 8;   // the main cake burnt: the whole run ends spoiled
constexpr float kSweepMargin = 0.1f;   // units added to a sweeping volume's predicted reach

bool isTopping(PickableCupType k) {
    switch (k) {
        case PickableCupType::Bunties:
        case PickableCupType::Cherry:
        case PickableCupType::ChocoChips:
        case PickableCupType::ChocoStick:
        case PickableCupType::RoundTopping:
        case PickableCupType::Star:
        case PickableCupType::Lollipop:
        case PickableCupType::Sprinkle:
        case PickableCupType::Strawberry:
        case PickableCupType::Oreos: return true;
        default: return false;
    }
}

bool actsOnWholeStack(PickableCupType k) {
    switch (k) {
        case PickableCupType::House:
        case PickableCupType::Rainbow:
        case PickableCupType::RainbowTopping:
        case PickableCupType::Unicorn:
        case PickableCupType::Pumpkin:
        case PickableCupType::Wings: return true;
        default: return false;
    }
}

// A bad gate spoils what it touches; a cake with nothing on it yet loses less.
float spoil(BotCake& c) {
    if (c.bad) return 0;
    c.bad = true;
    return c.filled ? kSpoilValue : kSpoilValue * 0.75f;
}

// One cake through one decoration gate.
float decorate(const BotVolume& v, BotCake& c) {
    if (!v.good) return -spoil(c);
    if (c.bad) return 0;
    const PickableCupType k = v.kind;
    if (k == PickableCupType::Fill) {
        if (c.filled) return 0;
        c.filled = true;
        return kDecorateValue;
    }
    if (k == PickableCupType::Bake) {
        if (!c.filled || c.baked) return 0;  // a bake before the fill is worth nothing
        c.baked = true;
        return kDecorateValue;
    }
    if (k == PickableCupType::ChangeColor) {
        if (!c.baked) return 0;  // a cream before a bake is worth nothing
        const bool first = !c.creamed;
        c.creamed = true;
        return first ? kDecorateValue : kDecorateValue * 0.5f;
    }
    if (k == PickableCupType::BreadColor) return c.baked ? 1.0f : 0.0f;
    if (isTopping(k)) return c.creamed ? kToppingValue : 0.0f;
    return 0;
}

// The whole stack through a one-shot machine.
float machine(const BotVolume& v, std::vector<BotCake>& cakes) {
    float value = 0;
    for (BotCake& c : cakes) {
        if (!v.good) {
            value -= spoil(c) * 0.75f;
            continue;
        }
        switch (v.kind) {
            case PickableCupType::House:
                if (c.bad) value += kSpoilValue * 0.75f;
                c.bad = false;
                break;
            case PickableCupType::Rainbow:
                if (!c.bad && !c.baked) value += kDecorateValue * 1.5f;
                c.filled = c.baked = true;
                break;
            default:
                if (!c.bad && c.creamed) value += kToppingValue;
                break;
        }
    }
    return value;
}

bool overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

// Whether a timed volume acts at some moment of [t0, t1] (seconds from now).
bool activeDuring(const BotVolume& v, float t0, float t1) {
    for (const auto& [from, to] : v.active)
        if (from < t1 && t0 < to) return true;
    return false;
}

// The lateral reach of a sweeping volume while a cake passes it in [t0, t1].
void sweptExtent(const BotVolume& v, float t0, float t1, float& x0, float& x1) {
    const float half = (v.x1 - v.x0) / 2;
    const float now = (v.x0 + v.x1) / 2;
    const float L = v.sweepLimit;
    float lo, hi;
    if (v.sweepPhase < 0) {
        // Still on its way to the left end: anywhere in between.
        lo = std::min(-L, now);
        hi = std::max(-L, now);
    } else {
        auto leg = [&](float t) { return std::floor((v.sweepPhase + t) / v.sweepLeg); };
        auto centre = [&](float t) {
            const float n = leg(t);
            const float f = (v.sweepPhase + t) / v.sweepLeg - n;
            return std::fmod(n, 2.0f) == 0 ? -L + 2 * L * f : L - 2 * L * f;
        };
        lo = std::min(centre(t0), centre(t1));
        hi = std::max(centre(t0), centre(t1));
        // A turn on the way reaches the end it turned at.
        for (float n = leg(t0); n < leg(t1); ++n) (std::fmod(n, 2.0f) == 0 ? hi : lo) = std::fmod(n, 2.0f) == 0 ? L : -L;
    }
    x0 = lo - half - kSweepMargin;
    x1 = hi + half + kSweepMargin;
}

// How far cake i of `cakes` still lags sideways behind the main cake when it
// reaches depth z: the same at every lane, so the search of the first row
// works it out once per volume and cake rather than once per lane.
float lagOffset(const BotView& view, const std::vector<BotCake>& cakes, std::size_t i, float z) {
    const float mainX = cakes.empty() ? view.runnerX : cakes.front().x;
    const float t = std::max(0.0f, z - cakes[i].z) / std::max(view.forwardSpeed, 0.1f);
    const float lag = kLagTime * static_cast<float>(i);
    const float offset = cakes[i].x - mainX;
    return lag > 0 ? offset * std::exp(-t / lag) : 0.0f;
}

// lagOffset for every volume of `row` (at its near edge) and every cake: [volume * cakes + cake].
std::vector<float> rowLags(const BotView& view, const std::vector<const BotVolume*>& row,
                           const std::vector<BotCake>& cakes) {
    std::vector<float> lags;
    lags.reserve(row.size() * cakes.size());
    for (const BotVolume* v : row)
        for (std::size_t i = 0; i < cakes.size(); ++i) lags.push_back(lagOffset(view, cakes, i, v->z0));
    return lags;
}

float passRowWith(const BotView& view, const std::vector<const BotVolume*>& row, const std::vector<BotCake>& cakes,
                  float x, bool firstRow, std::vector<BotCake>& after, const std::vector<float>* lags);

}  // namespace

BotPlanner::Outcome BotPlanner::passRow(const BotView& view, const std::vector<const BotVolume*>& row,
                                        const std::vector<BotCake>& cakes, float x, bool firstRow) {
    Outcome out;
    out.value = passRowInto(view, row, cakes, x, firstRow, out.cakes);
    return out;
}

float BotPlanner::passRowInto(const BotView& view, const std::vector<const BotVolume*>& row,
                              const std::vector<BotCake>& cakes, float x, bool firstRow, std::vector<BotCake>& after) {
    return passRowWith(view, row, cakes, x, firstRow, after, nullptr);
}

namespace {

// passRowInto, reading the first row's lags from `lags` (rowLags of the row) when given.
float passRowWith(const BotView& view, const std::vector<const BotVolume*>& row, const std::vector<BotCake>& cakes,
                  float x, bool firstRow, std::vector<BotCake>& after, const std::vector<float>* lags) {
    using BP = BotPlanner;
    struct {
        float value = 0;
        std::vector<BotCake>& cakes;
    } out{0, after};
    out.cakes = cakes;
    const float hw = view.cakeHalfWidth;
    std::size_t volume = 0;  // the volume of `row` weighed now
    // Where cake i will be across the track when it reaches the volume's near edge z:
    // the lane, plus what is left of its lag behind the main cake by then.
    auto cakeX = [&](std::size_t i, float z) {
        if (!firstRow || i >= cakes.size()) return x;
        return x + (lags ? (*lags)[volume * cakes.size() + i] : lagOffset(view, cakes, i, z));
    };
    auto touches = [&](const BotVolume& v, std::size_t i, bool wanted) {
        if (firstRow && i < cakes.size() && cakes[i].z - hw > v.z1) return false;  // already past it
        float x0 = v.x0, x1 = v.x1;
        if (v.timed || v.sweepLeg > 0) {
            // When this cake will be inside the volume's depth, from now.
            const float speed = std::max(view.forwardSpeed, 0.1f);
            const float z = out.cakes[i].z;
            const float t0 = std::max(0.0f, (v.z0 - hw - z) / speed);
            const float t1 = std::max(t0, (v.z1 + hw - z) / speed);
            if (v.timed && !activeDuring(v, t0 - BP::kTimeMargin, t1 + BP::kTimeMargin)) return false;
            if (v.sweepLeg > 0) sweptExtent(v, t0, t1, x0, x1);
        }
        const float cx = cakeX(i, v.z0);
        // A wanted volume counts only with the cake's centre well inside it (a graze at
        // the edge may miss); an unwanted one is kept clear of the whole cake.
        if (wanted) return cx > x0 + BP::kGoodInset && cx < x1 - BP::kGoodInset;
        return overlaps(cx - hw, cx + hw, x0 - BP::kBadClearance, x1 + BP::kBadClearance);
    };
    for (; volume < row.size(); ++volume) {
        const BotVolume& v = *row[volume];
        const PickableCupType k = v.kind;
        if (k == PickableCupType::None) continue;
        std::vector<BotCake>& stack = out.cakes;
        const bool hazard = k == PickableCupType::Hurdle || k == PickableCupType::Fall;
        // Whether a touch here would be good for us decides which margin applies.
        const bool wanted = !hazard && !v.flame && v.good && k != PickableCupType::Sell;
        // Kept between calls: the search asks this many thousand times a plan.
        static thread_local std::vector<std::size_t> touched;
        touched.clear();
        if (!firstRow && !v.timed && v.sweepLeg <= 0) {
            // After the first row every cake runs at the lane itself and a still,
            // untimed volume does not care when it is met: one cake answers for all.
            if (!stack.empty() && touches(v, 0, wanted))
                for (std::size_t i = 0; i < stack.size(); ++i) touched.push_back(i);
        } else {
            for (std::size_t i = 0; i < stack.size(); ++i)
                if (touches(v, i, wanted)) touched.push_back(i);
        }
        if (touched.empty()) continue;
        if (wanted) {
            // Deeper inside is safer: a small pull toward the middle of a wanted volume.
            const float cx = cakeX(touched.front(), v.z0);
            const float depth = std::min(cx - v.x0, v.x1 - cx);
            out.value += 0.2f * std::clamp(depth / 0.8f, 0.0f, 1.0f);
        }
        if (k == PickableCupType::IncreaseMold) {
            if (!v.good) {
                out.value -= kJoinValue * 0.7f;
                continue;
            }
            BotCake joined;
            joined.x = x;
            // It joins at the front: for timing it runs where the front cake runs, 0.7 ahead.
            joined.z = stack.empty() ? v.z0 : stack.back().z + 0.7f;
            stack.push_back(joined);
            out.value += kJoinValue;
        } else if (v.flame) {
            // Each touched cake goes with every cake that joined after it; the main cake burns.
            if (touched.front() == 0 && !stack.front().bad) {
                stack.front().bad = true;
                out.value -= kBurntMainValue;
            }
            const auto joinedHit = std::find_if(touched.begin(), touched.end(), [](std::size_t i) { return i >= 1; });
            if (joinedHit != touched.end()) {
                out.value -= kLostCakeValue * static_cast<float>(stack.size() - *joinedHit);
                stack.resize(*joinedHit);
            }
        } else if (hazard) {
            // A hurdle knocks off the cake it hits and every cake ahead of it; a drop-off
            // takes the front cake. With only the main cake the level is lost.
            if (stack.size() <= 1) {
                out.value -= kFailValue;
                continue;
            }
            std::size_t from = k == PickableCupType::Fall ? stack.size() - 1 : std::max<std::size_t>(touched.front(), 1);
            out.value -= kLostCakeValue * static_cast<float>(stack.size() - from);
            stack.resize(from);
        } else if (k == PickableCupType::Sell) {
            out.value += v.good ? 0.5f : -2.0f;
        } else if (k == PickableCupType::extraPath) {
            out.value += v.good ? 0.5f : -1.0f;
        } else if (actsOnWholeStack(k)) {
            out.value += machine(v, stack);
        } else {
            for (std::size_t i : touched) out.value += decorate(v, stack[i]);
        }
    }
    return out.value;
}

}  // namespace

namespace {

// What a row after the first makes of a stack depends on its cakes' depths and
// states only: from the second row on every cake runs at the lane itself, so
// their places across the track are never read. Many lanes of one row leave
// the stack alike, so the search numbers the distinct stacks that reach each
// row and keeps, per stack and lane, the row's outcome and the best score from
// there: the same inputs give the same floats, looked up instead of walked again.
bool sameStack(const std::vector<BotCake>& a, const std::vector<BotCake>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint32_t>(a[i].z) != std::bit_cast<std::uint32_t>(b[i].z) ||
            a[i].filled != b[i].filled || a[i].baked != b[i].baked || a[i].creamed != b[i].creamed ||
            a[i].bad != b[i].bad)
            return false;
    return true;
}

struct Search {
    static constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();

    // The stacks that reach one row (after the first) and what is known of them.
    struct RowMemo {
        std::vector<std::vector<BotCake>> stacks;
        std::vector<float> value;   // [stack * lanes + lane]: the row's outcome there
        std::vector<int> next;      // [stack * lanes + lane]: the stack after it, in the next row's memo
        std::vector<float> bestAt;  // [stack * lanes + lane]: the best score coming from that lane
    };

    const BotView& view;
    std::vector<std::vector<const BotVolume*>> rows;
    std::vector<float> rowZ;
    std::vector<float> lanes;
    std::vector<RowMemo> memo;                // one per row; the first row's stays empty
    std::vector<std::vector<BotCake>> after;  // scratch per row
    std::vector<float> firstLags;             // rowLags of the first row for the stack now

    // The number of `cakes` among the stacks reaching row r.
    int intern(std::size_t r, const std::vector<BotCake>& cakes) {
        RowMemo& m = memo[r];
        for (std::size_t i = 0; i < m.stacks.size(); ++i)
            if (sameStack(m.stacks[i], cakes)) return static_cast<int>(i);
        m.stacks.push_back(cakes);
        m.value.resize(m.value.size() + lanes.size(), kUnknown);
        m.next.resize(m.next.size() + lanes.size(), -1);
        m.bestAt.resize(m.bestAt.size() + lanes.size(), kUnknown);
        return static_cast<int>(m.stacks.size()) - 1;
    }

    // Row r at lane `lane` (x = lanes[lane]) for a stack of row r's memo; sets
    // `next` to the stack after it when a row follows.
    float passLane(std::size_t r, int stack, std::size_t lane, int& next) {
        const std::size_t at = static_cast<std::size_t>(stack) * lanes.size() + lane;
        if (std::isnan(memo[r].value[at])) {
            const float value = BotPlanner::passRowInto(view, rows[r], memo[r].stacks[static_cast<std::size_t>(stack)],
                                                        lanes[lane], false, after[r]);
            memo[r].value[at] = value;
            if (r + 1 < rows.size()) memo[r].next[at] = intern(r + 1, after[r]);
        }
        next = memo[r].next[at];
        return memo[r].value[at];
    }

    // The best score from row r on, for a stack of row r's memo, coming from x =
    // fromX (lanes[fromLane] when fromLane >= 0, then kept for the next ask).
    float bestFrom(std::size_t r, int stack, float fromX, int fromLane) {
        if (r >= rows.size()) return 0;
        if (fromLane < 0) return search(r, stack, {}, fromX, rowZ[r - 1], nullptr);
        const std::size_t at = static_cast<std::size_t>(stack) * lanes.size() + static_cast<std::size_t>(fromLane);
        if (std::isnan(memo[r].bestAt[at])) memo[r].bestAt[at] = search(r, stack, {}, fromX, rowZ[r - 1], nullptr);
        return memo[r].bestAt[at];
    }

    // The best score from row r on; the first row reads `cakes`, later rows a stack of their memo.
    float search(std::size_t r, int stack, const std::vector<BotCake>& cakes, float fromX, float fromZ, float* choice) {
        const float reach = BotPlanner::kLateralSpeed / std::max(view.forwardSpeed, 0.1f) *
                                std::max(rowZ[r] - fromZ, 0.0f) + 0.3f;
        float bestScore = -1e9f;
        float bestX = fromX;
        // The outcome at x and the stack it leaves for the next row.
        auto pass = [&](std::size_t lane, float x, int& next) {
            if (r > 0 && lane < lanes.size()) return passLane(r, stack, lane, next);
            const std::vector<BotCake>& in = r == 0 ? cakes : memo[r].stacks[static_cast<std::size_t>(stack)];
            const float value = passRowWith(view, rows[r], in, x, r == 0, after[r], r == 0 ? &firstLags : nullptr);
            next = r + 1 < rows.size() ? intern(r + 1, after[r]) : -1;
            return value;
        };
        // Rows after the next are weighed on every third place only: they break
        // ties between choices for the next row, and the full grid cubed costs
        // more per frame than the rest of the game.
        const std::size_t step = r == 0 ? 1 : 3;
        for (std::size_t i = 0; i < lanes.size(); i += step) {
            const float x = lanes[i];
            if (std::abs(x - fromX) > reach) continue;
            int next = -1;
            const float value = pass(i, x, next);
            float score = value - kStayPenalty * std::abs(x - fromX);
            if (r + 1 < rows.size()) score += kLaterRowWeight * bestFrom(r + 1, next, x, static_cast<int>(i));
            if (score > bestScore + 1e-4f) {
                bestScore = score;
                bestX = x;
            }
        }
        if (bestScore < -1e8f) {  // nothing in reach: carry on where we are
            int next = -1;
            const float value = pass(lanes.size(), fromX, next);
            bestScore = value + (r + 1 < rows.size() ? bestFrom(r + 1, next, fromX, -1) : 0);
        }
        if (choice) *choice = bestX;
        return bestScore;
    }
};

}  // namespace

float BotPlanner::plan(const BotView& view, float previous) {
    const float w = std::max(view.halfWidth, 0.0f);
    float rear = view.runnerZ, front = view.runnerZ;
    for (const BotCake& c : view.cakes) {
        rear = std::min(rear, c.z);
        front = std::max(front, c.z);
    }
    std::vector<const BotVolume*> ahead;
    for (const BotVolume& v : view.volumes)
        if (v.z1 > rear - view.cakeHalfWidth && v.z0 < front + kLookAhead) ahead.push_back(&v);
    std::sort(ahead.begin(), ahead.end(), [](const BotVolume* a, const BotVolume* b) { return a->z0 < b->z0; });
    Search s{view, {}, {}, {}, {}, {}, {}};
    for (const BotVolume* v : ahead) {
        if (s.rows.empty() || v->z0 - s.rowZ.back() > kRowGap) {
            if (static_cast<int>(s.rows.size()) == kRowsSearched) break;
            s.rows.emplace_back();
            s.rowZ.push_back(v->z0);
        }
        s.rows.back().push_back(v);
    }
    if (s.rows.empty()) return std::clamp(previous, -w, w);
    s.firstLags = rowLags(view, s.rows[0], view.cakes);
    s.memo.resize(s.rows.size());
    s.after.resize(s.rows.size());
    for (int i = 0; i < kLanes; ++i) s.lanes.push_back(-w + 2 * w * static_cast<float>(i) / (kLanes - 1));
    float choice = view.runnerX;
    const float bestScore = s.search(0, -1, view.cakes, view.runnerX, front, &choice);
    // Keep the last choice while it is as good: two equal sides do not make the bot waver.
    const float kept = std::clamp(previous, -w, w);
    if (kept != choice) {
        Outcome o = passRow(view, s.rows[0], view.cakes, kept, true);
        float keptScore = o.value - kStayPenalty * std::abs(kept - view.runnerX);
        if (s.rows.size() > 1) keptScore += kLaterRowWeight * s.bestFrom(1, s.intern(1, o.cakes), kept, -1);
        if (keptScore >= bestScore - 0.05f) return kept;
    }
    return choice;
}

// --- What the bot sees of the hazards ---

namespace {

// Windows (seconds from now) in which a flame thrower's jet burns, over the next
// few phases: a jet lit at the start of its phase burns from a second later to the
// phase's end.
std::vector<std::pair<float, float>> jetWindows(const game::FlameThrower& thrower, const game::Flames& jet, double now) {
    std::vector<std::pair<float, float>> out;
    const bool middle = thrower.middleFlame.get() == &jet;
    const double T = std::max(thrower.TimeBtwFlames, 0.05f);
    for (int p = 0; p < 12; ++p) {
        const bool phaseA = thrower.inPhaseA() == (p % 2 == 0);
        if (phaseA == middle) continue;  // the middle jet burns in phase B, the side jets in A
        const double start = thrower.phaseStartedAt() + p * T;
        const double from = start + game::Flames::kIgniteSeconds, to = start + T;
        if (to > now && from < to) out.emplace_back(static_cast<float>(from - now), static_cast<float>(to - now));
    }
    return out;
}

}  // namespace

void seeHazards(eng::World& world, BotView& view) {
    const double now = world.time().time;
    for (game::Flames* flame : world.findObjectsOfType<game::Flames>()) {
        if (!flame->gameObject().activeInHierarchy()) continue;
        const eng::BoxCollider* box = flame->boxCollider.get();
        if (!box) continue;
        const eng::Bounds b = box->bounds();
        if (b.max.z < view.runnerZ - 2) continue;
        BotVolume v{b.min.x, b.max.x, b.min.z, b.max.z, game::PickableCupType::Hurdle, false};
        v.flame = true;
        const eng::Transform* up = flame->transform().parent();
        const auto* thrower = up ? up->gameObject().getComponent<game::FlameThrower>() : nullptr;
        if (thrower && thrower->phaseStartedAt() >= 0) {
            v.timed = true;
            v.active = jetWindows(*thrower, *flame, now);
        } else if (!box->enabled()) {
            if (flame->litSince() < 0) continue;  // out: harmless until lit again
            v.timed = true;
            v.active = {{static_cast<float>(flame->litSince() + game::Flames::kIgniteSeconds - now), 1e9f}};
        }
        view.volumes.push_back(std::move(v));
    }
    for (game::WaveMotion* wave : world.findObjectsOfType<game::WaveMotion>()) {
        if (!wave->gameObject().activeInHierarchy()) continue;
        const auto& started = wave->sweepStartedAt();
        for (std::size_t i = 0; i < wave->Items.size(); ++i) {
            const eng::Transform* item = wave->Items[i].get();
            const auto* pickup = item ? item->gameObject().getComponent<game::Pickable_Cup>() : nullptr;
            const eng::Collider* box = pickup ? pickup->colider.get() : nullptr;
            if (!box) continue;
            const eng::Bounds b = box->bounds();
            for (BotVolume& v : view.volumes)
                if (std::abs(v.x0 - b.min.x) < 1e-4f && std::abs(v.z0 - b.min.z) < 1e-4f) {
                    v.sweepLimit = wave->XLimit;
                    v.sweepLeg = game::WaveMotion::kSweepSeconds;
                    v.sweepPhase = i < started.size() && started[i] >= 0 ? static_cast<float>(now - started[i]) : -1;
                }
        }
    }
}

}  // namespace app
