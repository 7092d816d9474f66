#include "app/WriteAcks.h"

#include <cstdio>

#include "engine/core/Json.h"

namespace app {

std::string describeWrite(const eng::PrefsWrite& write) {
    nlohmann::json body;
    if (write.allKeys) {
        body["all"] = true;
    } else {
        body["key"] = write.key;
        if (!write.value) {
            body["value"] = nullptr;
        } else if (const int* i = std::get_if<int>(&*write.value)) {
            body["kind"] = "int";
            body["value"] = *i;
        } else if (const float* f = std::get_if<float>(&*write.value)) {
            // As the file holds it: the float widened to a double.
            body["kind"] = "float";
            body["value"] = static_cast<double>(*f);
        } else {
            body["kind"] = "string";
            body["value"] = std::get<std::string>(*write.value);
        }
    }
    const char* stage = write.stage == eng::PrefsWrite::Stage::Committed ? "prefs-ack " : "prefs-write ";
    // Replaced bytes keep a key or value that is no valid UTF-8 from stopping the run.
    return stage + body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ackWrites(eng::SqlitePrefs& store) {
    store.watchWrites([](const eng::PrefsWrite& write) {
        const std::string line = describeWrite(write) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });
}

}  // namespace app
