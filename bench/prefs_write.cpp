// The preferences store's costs: a committed single-key write, a read from the in-memory
// copy, and opening a file of 1,000 keys (integrity check and load included, plus the close).
#include "engine/prefs/SqlitePrefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed when done.
struct ScratchFolder {
    // The process id in the name keeps two runs at the same time apart, and a leftover folder of
    // that name is cleared first, so a store opened here begins without an old file.
    explicit ScratchFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("sugarline-bench-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        // The overload taking an error code reports a failed removal there instead of throwing,
        // which in a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Keys run from key0 to key(count - 1), each holding its own index: a count of 1000 ends at
// key999.
void fillKeys(eng::PrefsStore& store, int count) {
    for (int i = 0; i < count; ++i) store.setInt("key" + std::to_string(i), i);
}

// Arg: 0 = Durability::Normal, 1 = Durability::Full.
void BM_WriteOneKey(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the store goes first, then its
    // folder.
    ScratchFolder folder("write");
    const auto durability = state.range(0) ? eng::SqlitePrefs::Durability::Full : eng::SqlitePrefs::Durability::Normal;
    eng::SqlitePrefs store(folder.path / "prefs.sqlite", durability);
    fillKeys(store, 100);
    int value = 0;
    // The value changes on each pass, so no write repeats the one before.
    for (auto _ : state) store.setInt("Coins", ++value);
    state.SetLabel(state.range(0) ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_WriteOneKey)->Arg(0)->Arg(1);

void BM_WriteOneString(benchmark::State& state) {
    ScratchFolder folder("write-string");
    eng::SqlitePrefs store(folder.path / "prefs.sqlite");
    // Counting up from here keeps the text at 18 digits while each string differs.
    std::int64_t moment = 637000000000000000;
    for (auto _ : state) store.setString("ExitTime", std::to_string(++moment));
}
BENCHMARK(BM_WriteOneString);

void BM_CachedRead(benchmark::State& state) {
    ScratchFolder folder("read");
    eng::SqlitePrefs store(folder.path / "prefs.sqlite");
    fillKeys(store, 1000);
    // Built outside the loop so that making the string is not timed.
    const std::string key = "key500";
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(key, -1));
}
BENCHMARK(BM_CachedRead);

void BM_OpenThousandKeys(benchmark::State& state) {
    ScratchFolder folder("open");
    const fs::path file = folder.path / "prefs.sqlite";
    {
        // The inner scope destroys this store before the timed loop opens the same file.
        eng::SqlitePrefs store(file);
        fillKeys(store, 1000);
    }
    for (auto _ : state) {
        eng::SqlitePrefs store(file);
        benchmark::DoNotOptimize(store.getInt("key999", -1));
    }
}
BENCHMARK(BM_OpenThousandKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
