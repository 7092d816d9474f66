// One run of the game: the prepared session, the frontend loop, and the report.
#include <cstdio>

#include "app/Frontend.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/RunReport.h"
#include "engine/core/Log.h"
#include "game/flow/GameData.h"

namespace app {

int run(const Options& o) {
    if (o.quiet) eng::log::setMinimumLevel(eng::log::Level::Error);
    const std::filesystem::path content = GameSession::findContent(o);
    if (content.empty() || !std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "sugarline: cannot find the game's content folder%s%s; pass it with --content DIR\n",
                     o.contentDir.empty() ? "" : " at ", o.contentDir.c_str());
        return 1;
    }
    GameSession session(o, content);
    eng::World& world = session.world();
    int status = runFrontend(world, o);
    if (!o.reportFile.empty() && !writeReport(o.reportFile, buildReport(world, session.platform().analytics())) &&
        status == 0)
        status = 1;
    if (!o.quiet)
        std::printf("sugarline: %s after %llu frames (%.1f s), level %d, coins %d\n", runState(world).c_str(),
                    static_cast<unsigned long long>(world.time().frameCount), world.time().time,
                    game::GameData::VisibleLevelId() + 1, game::GameData::Coins());
    return status;
}

}  // namespace app
