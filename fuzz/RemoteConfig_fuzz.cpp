// A remote-config.json of any bytes, read the way the game reads it at start-up.
// The result is the values or, when the whole file is refused, nothing; either
// way every problem names the file.
#include "fuzz/FuzzSupport.h"
#include "game/services/LocalRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr const char* kWhere = "remote-config.json";
    std::vector<std::string> problems;
    const auto values = game::LocalRemoteConfig::parseFile(std::string(fuzz::text(data, size)), kWhere, problems);
    if (!values && problems.empty()) fuzz::broken("a refused file with no problem given");
    for (const std::string& problem : problems)
        if (problem.rfind(kWhere, 0) != 0) fuzz::broken("a problem that does not name the file: " + problem);
    return 0;
}
