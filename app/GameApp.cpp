// One run of the game: the prepared session, the frontend loop, and the report.
#include <cstdio>
#include <string>

#include "app/ContentProblemsScreen.h"
#include "app/Frontend.h"
#include "app/GameSession.h"
#include "app/LevelLog.h"
#include "app/Options.h"
#include "app/RunReport.h"
#include "engine/core/Log.h"
#include "game/flow/ContentProblems.h"
#include "game/data/GameData.h"

namespace app {

// The status is 1 when the content folder is missing, the content has problems or the report
// cannot be written, and otherwise what the first runFrontend gave. A non-zero status from the
// frontend is never replaced by a later failure.
int run(const Options& o) {
    // Set before the session exists, so messages logged while it is built are held back too.
    if (o.quiet) eng::log::setMinimumLevel(eng::log::Level::Error);
    const std::filesystem::path content = GameSession::findContent(o);
    // findContent returns a folder given in the options without testing it, so the directory check
    // here is what catches a mistyped one.
    if (content.empty() || !std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "sugarline: cannot find the game's content folder%s%s; pass it with --content DIR\n",
                     o.contentDir.empty() ? "" : " at ", o.contentDir.c_str());
        return 1;
    }
    // The list is shared by the whole program. It is cleared before the session is built because
    // the scene is loaded in the constructor, and problems found there must still be in the list
    // for the check below.
    game::ContentProblems::clear();
    GameSession session(o, content);
    eng::World& world = session.world();
    int status = 0;
    if (!game::ContentProblems::all().empty()) {
        std::fprintf(stderr, "sugarline: the game scene cannot be played: %zu content problem(s), listed above\n",
                     game::ContentProblems::all().size());
        status = 1;
    } else {
        status = runFrontend(world, o);
        if (status == 0 && !game::ContentProblems::all().empty()) {  // found during the run
            std::fprintf(stderr, "sugarline: stopped: the game's content has %zu problem(s), listed above\n",
                         game::ContentProblems::all().size());
            status = 1;
        }
    }
    // In the window the problems are shown until the window is closed.
    if (!game::ContentProblems::all().empty() && !o.headless && !world.quitRequested()) {
        showContentProblems(world, game::ContentProblems::all());
        // This second run only keeps the window going. Its result is dropped, so the failing
        // status set above stands.
        runFrontend(world, o);
    }
    const LevelLog* levels = world.system<LevelLog>();
    if (levels && o.levels && !o.quiet)
        for (const LevelOutcome& l : levels->ended()) {
            std::string memory;
            // Both the memory figures and the heap figure in them may be absent. With 2048
            // resident, a peak of 4096 and no heap figure the text is ", resident 2048 KiB (peak
            // 4096 KiB)".
            if (l.memory)
                memory = ", resident " + std::to_string(l.memory->residentKB) + " KiB (peak " +
                         std::to_string(l.memory->peakKB) + " KiB)" +
                         (l.memory->heapInUseKB ? ", heap " + std::to_string(*l.memory->heapInUseKB) + " KiB" : "");
            // The joined reason is a temporary that lives until printf returns, so its c_str()
            // stays valid for the call. %+d shows a gain of 5 as +5.
            std::printf("sugarline: level %d: %s%s%s, %+d coins, %d cakes delivered, %.1f s%s\n", l.level,
                        l.state.c_str(), l.reason.empty() ? "" : " (", l.reason.empty() ? "" : (l.reason + ")").c_str(),
                        l.coins, l.cakesDelivered, l.seconds, memory.c_str());
        }
    if (!o.reportFile.empty()) {
        nlohmann::json report = buildReport(world, session.platform().analytics());
        if (levels) {
            nlohmann::json list = nlohmann::json::array();
            for (const LevelOutcome& l : levels->ended()) list.push_back(l.toJson());
            report["levels"] = list;
        }
        // writeReport comes first in the condition, so the report is written for a failed run as
        // well.
        if (!writeReport(o.reportFile, report) && status == 0) status = 1;
    }
    if (!o.quiet)
        std::printf("sugarline: %s after %llu frames (%.1f s), level %d, coins %d\n", runState(world).c_str(),
                    static_cast<unsigned long long>(world.time().frameCount), world.time().time,
                    game::GameData::VisibleLevelId() + 1, game::GameData::Coins());
    return status;
}

}  // namespace app
