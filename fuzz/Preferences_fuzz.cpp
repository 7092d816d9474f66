// A preferences file of any bytes, as the game finds it at start-up: read
// without writing, then opened as the store. A damaged file is moved aside and
// the store starts fresh; either way a value written afterwards is found again
// by the next open.
#include <filesystem>
#include <variant>

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/SqlitePrefs.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    const fs::path dir = fuzz::scratchDir("prefs");
    const fs::path file = dir / "prefs.sqlite";
    fuzz::writeFile(file, data, size);

    const std::optional<eng::prefs::Values> rows = eng::prefs::readOnly(file);
    bool kept = false;
    {
        eng::SqlitePrefs store(file);
        if (rows)
            for (const auto& [key, value] : *rows) {
                if (std::holds_alternative<int>(value)) (void)store.getInt(key);
                else if (std::holds_alternative<float>(value)) (void)store.getFloat(key);
                else (void)store.getString(key);
            }
        store.setInt("FuzzCheck", 7);
        kept = store.savesToDisk();
    }
    if (kept) {
        eng::SqlitePrefs again(file);
        if (again.getInt("FuzzCheck", -1) != 7) fuzz::broken("a committed write was not found by the next open");
    }
    return 0;
}
