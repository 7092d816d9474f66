#pragma once
// Opening, checking and reading the preferences file, below the store itself.
// A file is *damaged* when it is no SQLite database, fails the integrity check or holds
// something other than our one table; any other failure is a problem of access (a read-only
// file, a full disk, a locked file) and never makes us touch the file.
#include "engine/core/PrefsStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

struct sqlite3;

namespace eng::prefs {

// The `kind` column of a row.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

using Values = std::map<std::string, PrefValue>;

struct Opened {
    sqlite3* db = nullptr;  // set when the file is ready for writing; the caller closes it
    Values values;          // every valid row
    bool damaged = false;   // the file should be moved aside
    std::string problem;    // what went wrong, in a few words; empty on success
};

// Opens (creating when missing) the file for reading and writing, checks it, turns on the
// WAL journal and loads its rows. `fullSync` flushes every commit to the disk.
Opened openForWriting(const std::filesystem::path& file, bool fullSync);

// Reads the rows of a file that cannot be opened for writing; nothing when it cannot be read.
std::optional<Values> readOnly(const std::filesystem::path& file);

// Renames the file to `<name>.corrupt-<N>` with the first N not taken, with its journal
// files, and returns the new name.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& ec);

}  // namespace eng::prefs
