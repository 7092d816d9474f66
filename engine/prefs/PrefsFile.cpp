#include "engine/prefs/PrefsFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace eng::prefs {

namespace {

// A second instance of the game may hold the write lock for a moment: opening
// may wait for it; a save during play waits only a little, and a save that
// still finds the file locked is kept in memory and written by the next one.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kSaveBusyTimeoutMs = 5;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID";

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Runs a statement and collects the first column of every row.
int firstColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows.emplace_back(text ? text : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string integrityProblem(const std::vector<std::string>& report) {
    std::vector<std::string> problems;
    for (const std::string& row : report)
        if (row.rfind("*** in database", 0) != 0) problems.push_back(oneLine(row));
    if (problems.empty()) return "integrity check failed";
    std::string text = "integrity check failed: " + problems.front();
    if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    return text;
}

// What is wrong with the tables of the file; empty when it holds our table. An empty
// database (a new or zero-length file) gets the table.
int checkSchema(sqlite3* db, std::string& problem) {
    std::vector<std::string> objects;
    int rc = firstColumn(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return rc;
    if (objects.at(0) == "0") return sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);

    std::vector<std::string> tables;
    rc = firstColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables);
    if (rc != SQLITE_OK) return rc;
    if (tables.empty()) {
        problem = "wrong schema: it holds no prefs table";
        return SQLITE_OK;
    }

    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string columns;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (!columns.empty()) columns += ", ";
        columns += name ? name : "";
        if (name && std::string(name) == "key" && sqlite3_column_int(statement, 5) == 1) keyIsPrimary = true;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return rc;
    if (columns != "key, kind, value" || !keyIsPrimary)
        problem = "wrong schema: the prefs table has columns (" + columns + "), expected (key, kind, value) keyed by key";
    return SQLITE_OK;
}

// The value of one row; false when the row does not fit its kind.
bool rowValue(sqlite3_stmt* row, PrefValue& value) {
    const std::int64_t kind = sqlite3_column_int64(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        value = static_cast<int>(v);
        return true;
    }
    if (kind == static_cast<int>(Kind::Float)) {
        // SQLite keeps a NaN as NULL.
        if (type == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
        else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) value = static_cast<float>(sqlite3_column_double(row, 2));
        else return false;
        return true;
    }
    if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        return true;
    }
    return false;
}

// Reads every row. A row that does not fit its kind is reported and skipped; it stays in
// the file until its key is written again.
int loadRows(sqlite3* db, const std::filesystem::path& file, Values& values) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    std::string firstSkipped;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        PrefValue value;
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT || !rowValue(statement, value)) {
            if (skipped++ == 0) firstSkipped = key;
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(value));
    }
    sqlite3_finalize(statement);
    if (skipped > 0)
        log::warning("preferences file " + quoted(file) + ": skipped " + std::to_string(skipped) +
                     " entries whose value does not match their kind (the first is \"" + oneLine(firstSkipped) +
                     "\"); they read as unset");
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A URI that opens the file without any locking or journal: the only way to read a WAL
// database in a folder where its shared-memory file cannot be created.
std::string immutableUri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

Opened openForWriting(const std::filesystem::path& file, bool fullSync) {
    Opened out;
    sqlite3* db = nullptr;
    auto fail = [&](bool damaged, std::string problem) {
        sqlite3_close_v2(db);
        out.damaged = damaged;
        out.problem = oneLine(std::move(problem));
        out.values.clear();
        return out;
    };
    auto failSqlite = [&](int rc) { return fail(isDamage(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); };

    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failSqlite(rc);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(false, "the file is read-only");
    // Closing the last connection deletes the -wal file, even that of a damaged file: keep it
    // until the file has passed its checks, so it can go aside with the file.
    int persistWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::vector<std::string> report;
    rc = firstColumn(db, "PRAGMA integrity_check", report);
    if (rc != SQLITE_OK) return failSqlite(rc);
    if (report.size() != 1 || report.front() != "ok") return fail(true, integrityProblem(report));

    std::string schemaProblem;
    rc = checkSchema(db, schemaProblem);
    if (rc != SQLITE_OK) return failSqlite(rc);
    if (!schemaProblem.empty()) return fail(true, schemaProblem);

    std::vector<std::string> mode;
    rc = firstColumn(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failSqlite(rc);
    if (mode.empty() || mode.front() != "wal")
        log::warning("preferences file " + quoted(file) + " keeps a " + (mode.empty() ? "default" : mode.front()) +
                     " journal: its file system does not allow WAL");
    rc = sqlite3_exec(db, fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return failSqlite(rc);

    rc = loadRows(db, file, out.values);
    if (rc != SQLITE_OK) return failSqlite(rc);
    persistWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    sqlite3_busy_timeout(db, kSaveBusyTimeoutMs);
    out.db = db;
    return out;
}

std::optional<Values> readOnly(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    for (bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        const std::string name = immutable ? immutableUri(file) : file.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        Values values;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) rc = loadRows(db, file, values);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return values;
    }
    return std::nullopt;
}

std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& ec) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= 100000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code statError;
        // Anything but a clear "not there" counts as taken: an earlier copy is never replaced.
        if (fs::symlink_status(aside, statError).type() != fs::file_type::not_found) continue;
        fs::rename(file, aside, ec);
        if (ec) return {};
        // The journal files belong to the damaged file: a new file must not pick them up.
        for (const char* side : {"-wal", "-shm", "-journal"}) {
            fs::path from = file;
            from += side;
            if (fs::symlink_status(from, statError).type() == fs::file_type::not_found) continue;
            fs::path to = aside;
            to += side;
            std::error_code sideError;
            fs::rename(from, to, sideError);
            if (sideError) fs::remove(from, sideError);
        }
        return aside;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

}  // namespace eng::prefs
