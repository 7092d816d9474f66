/*
 * Keeps one terminal line up to date with the run and ends with a summary. update counts outcomes
 * from runState and, when live, sends the facts of readProgress through formatProgress to draw.
 * shown_ mirrors the text now on the terminal; draw, clear and the log sink set by the constructor
 * depend on it being right.
 */
#include "app/TerminalProgress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "app/RunReport.h"
#include "game/cakes/CupReference.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/runner/PlayerMovement.h"

namespace app {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr const char* kFinishLineName = "FinishLine";

// Searches depth first, the root included, and returns the first match in child order.
const eng::Transform* findNamed(const eng::Transform& root, const std::string& name) {
    if (root.gameObject().name == name) return &root;
    for (const eng::Transform* child : root.children())
        if (const eng::Transform* found = findNamed(*child, name)) return found;
    return nullptr;
}

// The finish line of the layout being played. The level list is walked rather
// than asking for the current level, which would store a clamped level index.
const eng::Transform* finishLine(const game::GameManager& gm) {
    // Inactive levels are passed over, and an active one without a finish line does not end the
    // search.
    for (const auto& level : gm.Levels)
        if (level && level->gameObject().activeInHierarchy())
            if (const eng::GameObject* layout = level->layout())
                if (const eng::Transform* finish = findNamed(layout->transform(), kFinishLineName)) return finish;
    return nullptr;
}

std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

ProgressFacts readProgress(eng::World& world) {
    ProgressFacts f;
    f.level = game::GameData::VisibleLevelId() + 1;
    f.coins = game::GameData::Coins();
    f.state = runState(world);
    f.seconds = world.time().time;
    game::GameManager* gm = game::GameManager::Instance();
    // The fields set above hold without a runner too; from here on cakes stays 0 and the distance
    // empty.
    if (!gm || &gm->world() != &world || !gm->Player) return f;
    const game::PlayerMovement& player = *gm->Player;
    // The 1 is the main cake, which the list does not hold: four followers make 5.
    if (player.CakeRef) f.cakes = static_cast<int>(player.CakeRef->AllObjsToFollow.size()) + 1;
    if (const eng::Transform* finish = finishLine(*gm))
        f.distanceToFinish = std::max(0.0f, finish->position().z - player.transform().position().z);
    return f;
}

std::string formatProgress(const ProgressFacts& f) {
    // Rounding up keeps the metres from reading 0 while the line is still ahead: 0.2 shows as
    // "finish in 1 m".
    char distance[48];
    if (!f.distanceToFinish)
        std::snprintf(distance, sizeof distance, "finish not in sight");
    else if (*f.distanceToFinish <= 0)
        std::snprintf(distance, sizeof distance, "at the finish");
    else
        std::snprintf(distance, sizeof distance, "finish in %.0f m", std::ceil(*f.distanceToFinish));
    char line[160];
    std::snprintf(line, sizeof line, "level %d | %s | cakes %d | coins %d | %s | %.1f s", f.level, distance, f.cakes,
                  f.coins, f.state.c_str(), f.seconds);
    return line;
}

void ProgressTally::observe(const std::string& previousState, const std::string& state) {
    // A state lasts many frames, so only the change into it counts: failed, failed, menu, failed
    // adds 2.
    if (state == previousState) return;
    if (state == "complete") ++completed;
    if (state == "failed") ++failed;
}

std::string formatSummary(const ProgressFacts& last, const ProgressTally& tally) {
    char line[200];
    std::snprintf(line, sizeof line, "run over: level %d reached, %s completed, %d failed, cakes %d, coins %d, %.1f s",
                  last.level, plural(tally.completed, "level", "levels").c_str(), tally.failed, last.cakes,
                  last.coins, last.seconds);
    return line;
}

TerminalProgress::TerminalProgress(std::FILE* out, bool live) : out_(out), live_(live) {
    if (!live_) return;
    // The sink captures this, so the object must stay in place while the sink is installed. The
    // line is copied first because clear empties shown_; it is drawn again after the log text.
    previousSink_ = eng::log::setSink([this](eng::log::Level level, std::string_view text) {
        const std::string line = shown_;
        clear();
        if (previousSink_) previousSink_(level, text);
        if (!line.empty()) draw(line);
    });
}

TerminalProgress::~TerminalProgress() {
    if (live_) {
        clear();
        // The former sink must be back before the members are gone, since the installed one uses
        // them.
        eng::log::setSink(std::move(previousSink_));
    }
}

bool TerminalProgress::stdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

void TerminalProgress::update(eng::World& world) {
    const std::string state = runState(world);
    // Tallied before the live test, because the summary needs the counts either way.
    tally_.observe(lastState_, state);
    lastState_ = state;
    if (!live_) return;
    const auto now = std::chrono::steady_clock::now();
    // With no line showing, the time limit is skipped, so the first line appears at once.
    if (!shown_.empty() && now - lastDraw_ < kRedrawEvery) return;
    lastDraw_ = now;
    draw(formatProgress(readProgress(world)));
}

void TerminalProgress::finish(eng::World& world) {
    if (finished_) return;
    finished_ = true;
    // This last update counts an outcome reached since the previous one; it may also draw, so
    // clear has to follow it.
    update(world);
    clear();
    std::fprintf(out_, "%s\n", formatSummary(readProgress(world), tally_).c_str());
    std::fflush(out_);
}

void TerminalProgress::draw(const std::string& line) {
    // Carriage return, the line, then erase whatever a longer earlier line left.
    std::fprintf(out_, "\r%s\x1b[K", line.c_str());
    // The line has no newline, so without the flush it could wait in the stream's buffer.
    std::fflush(out_);
    shown_ = line;
}

void TerminalProgress::clear() {
    // draw runs only when live, so otherwise this returns here and no control codes reach the
    // output.
    if (shown_.empty()) return;
    std::fprintf(out_, "\r\x1b[K");
    std::fflush(out_);
    shown_.clear();
}

}  // namespace app
