#pragma once
// The preferences store kept in an SQLite file. Guarantees:
// - every write is committed in its own transaction before the setter returns;
// - reads are answered from an in-memory copy loaded at open, never from the disk;
// - a damaged file is moved aside (never deleted or overwritten) and the store starts empty;
// - when the file cannot be written, the store still works for the session, in memory only.
// Problems are reported through eng::log, one line each, naming the file.
#include "engine/core/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// One write of the store as a watcher sees it: first when it is about to go to the file,
// then once more after its transaction committed (a write that fails is never committed).
struct PrefsWrite {
    enum class Stage { Writing, Committed };
    Stage stage = Stage::Writing;
    bool allKeys = false;            // deleteAll: every key went
    std::string key;                 // the key written; empty with allKeys
    std::optional<PrefValue> value;  // as saved; none for a delete
};

class SqlitePrefs : public PrefsStore {
public:
    using WriteWatcher = std::function<void(const PrefsWrite&)>;

    // How hard a commit waits for the disk.
    // Normal: the file stays consistent after a crash or power loss, and no commit is lost when
    //   only the game dies; a power loss may lose the last few commits. About 25-30 us a write.
    // Full: also keeps those last commits through a power loss, at the price of a flush to the
    //   disk on every write (about 0.13-0.2 ms a write here).
    enum class Durability { Normal, Full };

    // Opens the file, creating it and its folder when missing.
    explicit SqlitePrefs(std::filesystem::path file, Durability durability = Durability::Normal);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // The store of `<dataDir>/prefs.sqlite`.
    static std::unique_ptr<PrefsStore> openPrefs(const std::filesystem::path& dataDir);
    // $XDG_DATA_HOME/sugarline, else $HOME/.local/share/sugarline (empty when neither is known).
    static std::filesystem::path defaultDataDir();

    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;

    // False when the store fell back to memory only: nothing written this session is kept.
    bool savesToDisk() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // Sees every write that reaches the file, before it goes and after it committed
    // (the crash tests check the acknowledged values against the file).
    void watchWrites(WriteWatcher watcher) { watcher_ = std::move(watcher); }

private:
    void open(Durability durability);
    void keepInMemory(const std::string& why);
    void commit(sqlite3_stmt* statement, const char* action, const std::string* key);
    void close();

    std::filesystem::path file_;
    MemoryPrefs values_;  // the in-memory copy every read is served from
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    bool writeFailing_ = false;  // a write failed and none has succeeded since
    int writesLost_ = 0;         // writes that failed while writeFailing_ was set
    std::set<std::string> pending_;  // keys whose last write failed: saved again once writing works
    WriteWatcher watcher_;
    void tellWatcher(PrefsWrite::Stage stage, const std::string* key) const;
    // Writes the pending keys' values as they stand; returns how many were saved.
    std::size_t savePending();
};

}  // namespace eng
