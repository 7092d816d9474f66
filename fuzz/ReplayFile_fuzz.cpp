// A replay file of any bytes, read as --replay reads it. It is refused with a
// message or read whole; a script read whole is written back and read again to
// the same script, so a recording always replays what it recorded.
#include "app/InputRecorder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<eng::InputScript> script = eng::InputScript::fromText(fuzz::text(data, size), "replay.txt", error);
    if (!script) {
        if (error.empty()) fuzz::broken("a refused replay with no message");
        return 0;
    }
    std::string again;
    std::optional<eng::InputScript> reread = eng::InputScript::fromText(script->toText(), "written.txt", again);
    if (!reread) fuzz::broken("a script written out does not read back: " + again);
    if (*reread != *script) fuzz::broken("a script written out reads back different:\n" + script->toText());

    app::InputReplay replay(std::move(*script));
    (void)replay.seed();
    (void)replay.level();
    (void)replay.frameTime();
    (void)replay.recordedFrames();
    (void)replay.screen();
    app::Options options;
    (void)replay.mismatches(options);
    return 0;
}
