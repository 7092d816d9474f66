/*
 * Answers reads from a memory copy and sends each write to that copy and to an SQLite file.
 * Opening ends in one of two states: either db_ and the three prepared statements are all set, or
 * all are null and writes stop at the copy. Each setter updates values_, binds its statement and
 * hands it to commit, which steps and resets it and tells the watcher. A failed write for a key
 * leaves that key in pending_, and the next write that succeeds sends it again with the value the
 * copy holds by then.
 */
#include "engine/prefs/SqlitePrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace eng {

namespace {

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// An existing row gets the new kind together with the new value, because rowValue rejects a row
// whose stored type does not fit its kind: a key saved as an int and then as a string would
// otherwise be skipped at the next load.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Null means the statement could not be compiled; the caller reads the reason from the connection.
// The persistent flag tells SQLite that the statement will be kept and reused.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the bytes, so the key must stay
// alive and unchanged until commit has stepped the statement and cleared its bindings.
void bindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void copyInto(MemoryPrefs& store, const prefs::Values& values) {
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) store.setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
        else store.setString(key, std::get<std::string>(value));
    }
}

}  // namespace

// --- Opening ---

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Durability durability) : file_(std::move(file)) {
    open(durability);
}

SqlitePrefs::~SqlitePrefs() { close(); }

void SqlitePrefs::open(Durability durability) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = file_.parent_path();
    // A bare file name has an empty parent path, which create_directories would report as an
    // error.
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return keepInMemory("cannot create its folder " + quoted(folder) + ": " + ec.message());
    }
    const fs::file_status status = fs::status(file_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return keepInMemory("it is not a regular file");

    const bool fullSync = durability == Durability::Full;
    prefs::Opened opened = prefs::openForWriting(file_, fullSync);
    if (opened.damaged) {
        const fs::path aside = prefs::moveAside(file_, ec);
        if (ec) {
            log::error("preferences file " + quoted(file_) + " is damaged (" + opened.problem +
                       ") and could not be moved aside (" + ec.message() +
                       "); starting from defaults, kept in memory only this session");
            // Returns without keepInMemory, which would read rows back out of the damaged file.
            // db_ and the statements stay null, so writes go to the copy only.
            return;
        }
        log::error("preferences file " + quoted(file_) + " is damaged (" + opened.problem + "); moved it to " +
                   quoted(aside) + " and starting from defaults");
        // The path is free after the move, so this creates a new database. A second failure is not
        // moved aside again but falls back to memory.
        opened = prefs::openForWriting(file_, fullSync);
        if (!opened.problem.empty()) return keepInMemory(opened.problem);
    }
    if (!opened.problem.empty()) return keepInMemory(opened.problem);

    db_ = opened.db;
    upsert_ = prepare(db_, kUpsert);
    remove_ = prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    removeAll_ = prepare(db_, "DELETE FROM prefs");
    if (!upsert_ || !remove_ || !removeAll_) {
        // Copied first, because the message belongs to the connection that close() is about to
        // release.
        const std::string why = sqlite3_errmsg(db_);
        close();
        return keepInMemory(why);
    }
    copyInto(values_, opened.values);
}

// The file cannot be written. Its saved values still count for this session when it can
// at least be read, so the player keeps their progress on screen.
void SqlitePrefs::keepInMemory(const std::string& why) {
    std::string loaded = "starting from defaults";
    if (std::optional<prefs::Values> saved = prefs::readOnly(file_)) {
        copyInto(values_, *saved);
        loaded = "read its " + std::to_string(saved->size()) + " saved values";
    }
    log::error("cannot write preferences file " + quoted(file_) + " (" + why + "); " + loaded +
               ", changes are kept in memory only this session");
}

// Statements go first, since sqlite3_close_v2 keeps a connection alive until its last statement is
// finalized. The SQLite calls accept null, so running this again from the destructor after a
// failed open does nothing.
void SqlitePrefs::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    upsert_ = remove_ = removeAll_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::unique_ptr<PrefsStore> SqlitePrefs::openPrefs(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) {
        log::error("no data folder for the preferences (none given, and neither $XDG_DATA_HOME nor $HOME is set); "
                   "changes are kept in memory only this session");
        return std::make_unique<MemoryPrefs>();
    }
    return std::make_unique<SqlitePrefs>(dataDir / "prefs.sqlite");
}

std::filesystem::path SqlitePrefs::defaultDataDir() {
    // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "sugarline";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/sugarline";
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still gives 0 but leaves found null, so both are checked. pw_dir
    // points into buffer, and the returned path holds its own copy.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return std::filesystem::path(found->pw_dir) / ".local/share/sugarline";
    return {};
}

// --- Reads: the in-memory copy ---

int SqlitePrefs::getInt(const std::string& key, int fallback) const { return values_.getInt(key, fallback); }

float SqlitePrefs::getFloat(const std::string& key, float fallback) const {
    return values_.getFloat(key, fallback);
}

std::string SqlitePrefs::getString(const std::string& key, const std::string& fallback) const {
    return values_.getString(key, fallback);
}

bool SqlitePrefs::hasKey(const std::string& key) const { return values_.hasKey(key); }

// --- Writes: the copy first, then one committed statement ---

void SqlitePrefs::setInt(const std::string& key, int value) {
    values_.setInt(key, value);
    if (!upsert_) return;
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(prefs::Kind::Int));
    sqlite3_bind_int(upsert_, 3, value);
    commit(upsert_, "save", &key);
}

void SqlitePrefs::setFloat(const std::string& key, float value) {
    values_.setFloat(key, value);
    if (!upsert_) return;
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(prefs::Kind::Float));
    // A finite float fits a double exactly, so narrowing it again in rowValue gives back the same
    // number: 0.5f is stored as 0.5.
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    commit(upsert_, "save", &key);
}

void SqlitePrefs::setString(const std::string& key, const std::string& value) {
    values_.setString(key, value);
    if (!upsert_) return;
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(prefs::Kind::String));
    sqlite3_bind_text64(upsert_, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    commit(upsert_, "save", &key);
}

void SqlitePrefs::deleteKey(const std::string& key) {
    values_.deleteKey(key);
    if (!remove_) return;
    bindKey(remove_, key);
    commit(remove_, "delete", &key);
}

void SqlitePrefs::deleteAll() {
    values_.deleteAll();
    if (!removeAll_) return;
    commit(removeAll_, "delete all preferences", nullptr);
}

// Outside a transaction each statement commits by itself before sqlite3_step returns.
// A failed write keeps the value in memory; it is reported once until writing works again,
// so a full disk does not flood the log every frame.
void SqlitePrefs::commit(sqlite3_stmt* statement, const char* action, const std::string* key) {
    tellWatcher(PrefsWrite::Stage::Writing, key);
    const int rc = sqlite3_step(statement);
    // Taken before the reset, since later SQLite calls may replace the message.
    const std::string failure = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    // A stepped statement must be reset before it can be bound again, and savePending below may
    // run this same one. Clearing the bindings drops the pointers to the caller's strings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        tellWatcher(PrefsWrite::Stage::Committed, key);
        if (writeFailing_) {
            // Cleared before savePending, whose writes come back through commit; with the flag
            // still set, each success would start another catch-up.
            writeFailing_ = false;
            const std::size_t caughtUp = savePending();
            log::warning("saving preferences to " + quoted(file_) + " works again; " + std::to_string(caughtUp) +
                         " earlier changes are saved now");
            writesLost_ = 0;
        }
        return;
    }
    // Kept for the next save that works (the file may only be locked for a moment).
    if (key) pending_.insert(*key);
    ++writesLost_;
    if (writeFailing_) return;
    writeFailing_ = true;
    std::string what = action;
    if (key) what += " preference \"" + *key + "\"";
    log::error("could not " + what + " in " + quoted(file_) + " (" + failure + "); the change is kept in memory for this session");
}

// The value told is the in-memory copy's, which every setter updates before it writes.
void SqlitePrefs::tellWatcher(PrefsWrite::Stage stage, const std::string* key) const {
    if (!watcher_) return;
    PrefsWrite write;
    write.stage = stage;
    write.allKeys = key == nullptr;
    if (key) {
        write.key = *key;
        const auto& values = values_.values();
        if (auto it = values.find(*key); it != values.end()) write.value = it->second;
    }
    watcher_(write);
}

std::size_t SqlitePrefs::savePending() {
    std::set<std::string> keys;
    // Emptying pending_ first lets commit put failing keys back without changing the set being
    // walked. With three keys of which only the last fails again, the result is 3 - 1 = 2.
    keys.swap(pending_);
    for (const std::string& key : keys) {
        // Each write goes through commit again: a key that fails once more stays pending.
        const auto& values = values_.values();
        auto it = values.find(key);
        // A key absent from the copy was deleted since its last good save, so its row in the file
        // must go too.
        if (it == values.end()) {
            if (remove_) {
                bindKey(remove_, key);
                commit(remove_, "delete", &key);
            }
        } else if (const int* i = std::get_if<int>(&it->second)) {
            setInt(key, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            setFloat(key, *f);
        } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
            setString(key, *text);
        }
    }
    return keys.size() - pending_.size();
}

}  // namespace eng
