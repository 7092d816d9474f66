#pragma once
// What every fuzz target shares: a quiet log (the inputs are broken on purpose,
// and printing each complaint would cost most of the run), a scratch folder of
// the process's own, and a way to stop on a broken promise so the fuzzer keeps
// the input that broke it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {

inline void quietLog() {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
}

// An empty folder under the temporary directory, removed when the process ends.
inline std::filesystem::path scratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    static const fs::path base = fs::temp_directory_path() / ("sugarline-fuzz-" + std::to_string(::getpid()));
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(base, ec);
        }
    } cleanup;
    const fs::path dir = base / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A promise of the code under test does not hold for this input.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
