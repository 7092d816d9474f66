/*
 * Puts a preferences store kept in an SQLite file through round trips, damage, unwritable places,
 * locks and a killed writer. The usual path is to write through one store, close it by leaving its
 * scope, and then look at the file with a second store or with plain SQL through rawQuery(), so
 * that values held in memory cannot hide a failed save. The fixture gives each test its own folder
 * and records the log, whose exact messages are part of what is checked. Work that would harm the
 * test process, such as dropping privileges, limiting file sizes or being killed, happens in
 * forked children that report through a pipe.
 */
#include "engine/prefs/SqlitePrefs.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::PrefValue;
using eng::SqlitePrefs;

// A file that cannot be opened reads as an empty string, so comparing it with known bytes fails
// instead of throwing.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// store opens the same file.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes that are no SQLite file, different for every seed.
std::string garbage(std::uint32_t seed, std::size_t size = 3000) {
    // The same seed gives the same bytes, so a test can compute the expected content again instead
    // of keeping a copy. The top byte is taken because the low bits of such a generator repeat
    // after a short while; unsigned overflow simply wraps.
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Runs SQL on a file without going through the store; returns the first column of every row.
std::vector<std::string> rawQuery(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Opening a file that does not exist creates it, which the damage cases use to build databases
    // of their own.
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Captures nothing, so that it converts to the plain function pointer sqlite3_exec takes; the
    // rows arrive through the void pointer instead. A return value other than 0 would stop the
    // query.
    auto collect = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "NULL");
        return 0;
    };
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

// A pipe may deliver fewer bytes than asked for, so this reads on until the int is complete. It
// returns false at the end of the pipe or on an error, and an int cut off halfway is dropped.
bool readExactly(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Kills and reaps a child process when a test leaves early, so none outlives the test.
struct ChildGuard {
    pid_t pid;
    int readFd;
    ~ChildGuard() {
        if (readFd >= 0) close(readFd);
        // Zero means the child has already been reaped. The check also matters because kill()
        // takes 0 and negative numbers as whole groups of processes, this one included.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Runs `body` in a forked child and returns what it reported: lets a test drop privileges or
// limit file sizes without touching the test process.
std::string runInChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    // The child works on a copy of the test's memory, so nothing that body changes is seen by the
    // parent. The returned text is the only way back.
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        std::string report;
        // An exception must not leave this block, or the child would carry on inside its copy of
        // the test runner.
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("exception: ") + e.what();
        }
        const ssize_t written = write(pipeFds[1], report.data(), report.size());
        // Leaves without running destructors or exit handlers, which belong to the parent's copy
        // of the test run. The status is 0 only if the whole report went into the pipe.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // While the parent keeps its own write end open, read() never sees the end of the pipe and the
    // loop below would hang.
    close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained: a child with a report larger than the pipe's buffer
    // blocks in write() until someone reads, and would never exit.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return report;
}

// Checks that `store` holds `expected` under `key` with its kind (floats bit for bit).
void expectHolds(const eng::PrefsStore& store, const std::string& key, const PrefValue& expected) {
    SCOPED_TRACE("key \"" + key + "\"");
    // An assertion that fails here leaves only this helper; the calling test goes on to its next
    // key.
    ASSERT_TRUE(store.hasKey(key));
    if (auto* i = std::get_if<int>(&expected)) {
        // The fallback always differs from the expected value, so a store that merely returns the
        // fallback cannot pass: 1 is read with fallback 2, anything else with fallback 1.
        EXPECT_EQ(store.getInt(key, *i == 1 ? 2 : 1), *i);
    } else if (auto* f = std::get_if<float>(&expected)) {
        const float read = store.getFloat(key, 12345.0f);
        // Any NaN will do for a NaN. Other floats are compared as bits, because == would take -0.0
        // for 0.0.
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(read));
        else EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f)) << read;
    } else {
        EXPECT_EQ(store.getString(key, "fallback"), std::get<std::string>(expected));
    }
}

struct LogLine {
    eng::log::Level level;
    std::string text;
};

// Each test gets a fresh folder under the system's temporary folder and a recorded log.
class SqlitePrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // Parameterised tests have slashes in their names, which would turn into extra folders in
        // the path below.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("sugarline-prefs-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The sink captures this fixture, so the earlier one is kept and put back in TearDown(); a
        // sink left in place would write into a destroyed log_.
        previousSink_ = eng::log::setSink(
            [this](eng::log::Level level, std::string_view text) { log_.push_back({level, std::string(text)}); });
    }

    void TearDown() override {
        eng::log::setSink(previousSink_);
        // With an error code the removal reports failure instead of throwing out of TearDown().
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // A fresh data folder inside the test's folder (tests with several cases use one each).
    fs::path folder(const std::string& name = "data") {
        fs::path dir = root_ / name;
        fs::create_directories(dir);
        return dir;
    }

    std::vector<std::string> lines(eng::log::Level level) const {
        std::vector<std::string> out;
        for (const LogLine& line : log_)
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    std::vector<std::string> errors() const { return lines(eng::log::Level::Error); }

    fs::path root_;
    std::vector<LogLine> log_;
    eng::log::Sink previousSink_;
};

using testing::HasSubstr;

// --- Values ---

TEST_F(SqlitePrefsTest, RoundTripsEveryKindAcrossReopen) {
    // Covers the ends of each kind's range and awkward text. The string with a zero byte is given
    // its length, since it would otherwise end after the first letter. The last word of the
    // accented text is split in two literals because a hex escape would swallow the e that
    // follows. The key with quotes and SQL in it must come back as plain data.
    const std::vector<std::pair<std::string, PrefValue>> rows = {
        {"Coins", 1234},
        {"zero", 0},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"speed", 0.1f},
        {"negative zero", -0.0f},
        {"tiniest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"name", std::string("Sugarline")},
        {"empty", std::string()},
        {"accents", std::string("cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e")},
        {"inner nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"", 5},
        {"it's \"quoted\"; DROP TABLE prefs", std::string("v")},
    };
    for (auto durability : {SqlitePrefs::Durability::Normal, SqlitePrefs::Durability::Full}) {
        const fs::path file = folder(durability == SqlitePrefs::Durability::Full ? "full" : "normal") / "prefs.sqlite";
        {
            // The inner scope closes the store, so the checks after it read what reached the file.
            SqlitePrefs store(file, durability);
            ASSERT_TRUE(store.savesToDisk());
            for (const auto& [key, value] : rows) {
                if (auto* i = std::get_if<int>(&value)) store.setInt(key, *i);
                else if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
                else store.setString(key, std::get<std::string>(value));
            }
        }
        // Write-ahead logging is recorded in the database file itself, so a separate connection
        // sees it too.
        EXPECT_EQ(rawQuery(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        SqlitePrefs reopened(file, durability);
        for (const auto& [key, value] : rows) expectHolds(reopened, key, value);
        EXPECT_FALSE(reopened.hasKey("never written"));
    }
    EXPECT_TRUE(log_.empty());
}

TEST_F(SqlitePrefsTest, ReadOfAnotherKindGivesTheFallback) {
    const fs::path file = folder() / "prefs.sqlite";
    // Run once on the store that wrote the values and once on a reopened one, so that the kinds
    // held in memory and the kinds loaded from the file follow the same rule.
    auto check = [](const eng::PrefsStore& store) {
        EXPECT_EQ(store.getFloat("count", -1.5f), -1.5f);
        EXPECT_EQ(store.getString("count", "none"), "none");
        EXPECT_EQ(store.getInt("ratio", -1), -1);
        EXPECT_EQ(store.getString("ratio", "none"), "none");
        EXPECT_EQ(store.getInt("digits", -1), -1);  // text is never parsed as a number
        EXPECT_EQ(store.getFloat("digits", -1.5f), -1.5f);
        EXPECT_EQ(store.getInt("retyped", -1), -1);  // the last write's kind wins
        EXPECT_EQ(store.getString("retyped"), "text now");
        EXPECT_TRUE(store.hasKey("count") && store.hasKey("ratio") && store.hasKey("digits"));
    };
    {
        SqlitePrefs store(file);
        store.setInt("count", 5);
        store.setFloat("ratio", 2.5f);
        store.setString("digits", "7");
        store.setInt("retyped", 1);
        store.setString("retyped", "text now");
        check(store);
    }
    SqlitePrefs reopened(file);
    check(reopened);
}

TEST_F(SqlitePrefsTest, AReadOfAnotherKindIsToldOnceNamingTheKey) {
    std::vector<std::string> warnings;
    // Takes the place of the fixture's sink for a while, so these warnings do not appear in log_.
    auto old = eng::log::setSink([&](eng::log::Level level, std::string_view line) {
        if (level == eng::log::Level::Warning) warnings.emplace_back(line);
    });
    SqlitePrefs store(folder() / "prefs.sqlite");
    store.setString("Coins", "1200");  // coins stored as text by something else
    // Two reads of the wrong kind, but one warning in the end; the matching read of Level must add
    // none.
    EXPECT_EQ(store.getInt("Coins", 0), 0);
    EXPECT_EQ(store.getInt("Coins", 0), 0);
    store.setInt("Level", 3);
    EXPECT_EQ(store.getInt("Level", 0), 3);
    // Put back before the assertions, because a failing ASSERT returns at once and would leave a
    // sink that refers to a dead local vector.
    eng::log::setSink(old);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Coins' is stored as text, not a whole number"), std::string::npos) << warnings[0];
}

TEST_F(SqlitePrefsTest, DeletesPersist) {
    const fs::path file = folder() / "prefs.sqlite";
    {
        SqlitePrefs store(file);
        store.setInt("a", 1);
        store.setFloat("b", 2);
        store.setString("c", "3");
        store.deleteKey("b");
        // Deleting a key that does not exist is allowed and must leave the others alone.
        store.deleteKey("never written");
        EXPECT_FALSE(store.hasKey("b"));
    }
    {
        SqlitePrefs store(file);
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getString("c"), "3");
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("a"));
        // Written after deleteAll() in the same session, so the file must end with this row and
        // nothing else: the raw count below is 1.
        store.setInt("after", 4);
    }
    SqlitePrefs store(file);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_EQ(store.getInt("after"), 4);
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM prefs"), std::vector<std::string>{"1"});
}

// Rows written by something else than the store: each must fit its kind, ints in 32 bits.
TEST_F(SqlitePrefsTest, RowsThatDoNotFitTheirKindReadAsUnset) {
    const fs::path file = folder() / "prefs.sqlite";
    {
        SqlitePrefs store(file);
        store.setInt("Coins", 7);
    }
    // The number after each key is the row's kind. 4294967296 is 2 to the power of 32 and does not
    // fit an int, kind 0 is given text, kind 9 is not known to the store, and kind 2 expects text
    // but gets a blob.
    rawQuery(file,
             "INSERT INTO prefs VALUES('too big', 0, 4294967296), ('text as int', 0, 'abc'), "
             "('unknown kind', 9, 1), ('blob as string', 2, x'00ff')");
    {
        SqlitePrefs store(file);
        EXPECT_EQ(store.getInt("Coins"), 7);
        for (const char* key : {"too big", "text as int", "unknown kind", "blob as string"})
            EXPECT_FALSE(store.hasKey(key)) << key;
        const auto warnings = lines(eng::log::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The key named as the first was inserted last: "blob as string" leads by key order, not
        // by insertion.
        EXPECT_EQ(warnings[0], "preferences file \"" + file.string() +
                                   "\": skipped 4 entries whose value does not match their kind (the first is "
                                   "\"blob as string\"); they read as unset");
        // A normal write replaces the bad row under the same key, so the next open skips three
        // entries instead of four.
        store.setInt("too big", 1);
    }
    SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.getInt("too big"), 1);
    EXPECT_THAT(lines(eng::log::Level::Warning).back(), HasSubstr("skipped 3 entries"));
    EXPECT_TRUE(errors().empty());
}

// --- Damaged files ---

TEST_F(SqlitePrefsTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    // Each case builds its own kind of damage at the given path and names the start of the reason
    // that the log must give for it.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path& f) { writeFile(f, garbage(7)); }, "file is not a database"},
        {"another program's database",
         [](const fs::path& f) { rawQuery(f, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('ann', 3)"); },
         "wrong schema: it holds no prefs table"},
        {"prefs table of another shape",
         [](const fs::path& f) { rawQuery(f, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('Coins', 50)"); },
         "wrong schema: the prefs table has columns (name, score)"},
        {"overwritten page",
         [](const fs::path& f) {
             {
                 SqlitePrefs store(f);
                 for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(200, 'x'));
             }
             // Overwrites bytes 8292 to 8791, inside the third block of 4096. The start of the
             // file stays whole, so it still opens as a database and the damage shows only in the
             // integrity check. The size is asserted first because the loop writes at fixed
             // positions.
             std::string bytes = readFile(f);
             ASSERT_GT(bytes.size(), 9000u);
             for (std::size_t i = 2 * 4096 + 100; i < 2 * 4096 + 600; ++i) bytes[i] = '\xA5';
             writeFile(f, bytes);
         },
         "integrity check failed: "},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        log_.clear();
        const fs::path file = folder("case" + std::to_string(n)) / "prefs.sqlite";
        c.make(file);
        // Taken before the store touches the file, as the reference for the copy that is moved
        // aside.
        const std::string damaged = readFile(file);
        // Building the damage may itself open a store, so its log lines are dropped before the
        // open that counts.
        log_.clear();
        {
            SqlitePrefs store(file);
            EXPECT_TRUE(store.savesToDisk());
            // These keys were written into some of the damaged files; finding one would mean that
            // old content had leaked into the fresh store.
            EXPECT_FALSE(store.hasKey("key0"));
            EXPECT_FALSE(store.hasKey("Coins"));
            store.setInt("Coins", 3);
        }
        fs::path aside = file;
        aside += ".corrupt-1";
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_THAT(errors()[0], HasSubstr("\"" + file.string() + "\" is damaged (" + c.reason));
        EXPECT_THAT(errors()[0], HasSubstr("moved it to \"" + aside.string() + "\" and starting from defaults"));
        EXPECT_EQ(readFile(aside), damaged);  // nothing of the old file is lost
        // The new file holds just the value written after the damage was found.
        EXPECT_EQ(rawQuery(file, "SELECT key FROM prefs"), std::vector<std::string>{"Coins"});
        SqlitePrefs reopened(file);
        EXPECT_EQ(reopened.getInt("Coins"), 3);
        // Still one error: the reopen finds a healthy file and has nothing to add.
        EXPECT_EQ(errors().size(), 1u);
    }
}

TEST_F(SqlitePrefsTest, EveryDamagedOpenKeepsItsOwnAsideCopy) {
    const fs::path file = folder() / "prefs.sqlite";
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        // The store from the previous pass is closed by now, so this replaces its healthy file
        // with new garbage. The copies must then be numbered 1, 2 and 3 without overwriting one
        // another.
        writeFile(file, garbage(seed));
        SqlitePrefs store(file);
        store.setInt("written after seed", static_cast<int>(seed));
    }
    ASSERT_EQ(errors().size(), 3u);
    for (std::uint32_t n : {1u, 2u, 3u}) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        EXPECT_EQ(readFile(aside), garbage(n)) << aside;
        EXPECT_THAT(errors()[n - 1], HasSubstr("moved it to \"" + aside.string() + "\""));
    }
}

TEST_F(SqlitePrefsTest, JournalFilesGoAsideWithTheDamagedFile) {
    const fs::path file = folder() / "prefs.sqlite";
    fs::path wal = file;
    wal += "-wal";
    writeFile(file, garbage(1));
    // SQLite finds a journal by the database's name plus a suffix, so one left behind would end up
    // beside the fresh database.
    writeFile(wal, garbage(2, 500));
    {
        SqlitePrefs store(file);
        store.setInt("Coins", 8);
    }
    fs::path asideWal = file;
    // The suffix stays at the very end, so the moved pair still has the names under which SQLite
    // matches a journal to its database.
    asideWal += ".corrupt-1-wal";
    EXPECT_EQ(readFile(asideWal), garbage(2, 500));
    SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.getInt("Coins"), 8);
    EXPECT_EQ(errors().size(), 1u);
}

// --- Places that cannot be written ---

TEST_F(SqlitePrefsTest, OpenPrefsCreatesMissingDataFolder) {
    // Two levels are missing, as nothing has created the folder above it either.
    const fs::path dataDir = root_ / "missing" / "sugarline";
    {
        std::unique_ptr<eng::PrefsStore> store = SqlitePrefs::openPrefs(dataDir);
        store->setString("name", "Ann");
    }
    EXPECT_TRUE(fs::is_regular_file(dataDir / "prefs.sqlite"));
    EXPECT_EQ(SqlitePrefs::openPrefs(dataDir)->getString("name"), "Ann");
    EXPECT_TRUE(log_.empty());
}

TEST_F(SqlitePrefsTest, UnwritablePlaceKeepsChangesInMemory) {
    struct Case {
        const char* name;
        fs::path file;
        const char* reason;
    };
    const fs::path blocker = root_ / "a file";
    writeFile(blocker, "not a folder");
    const fs::path folderInstead = root_ / "folder" / "prefs.sqlite";
    // Creates a folder that bears the name of the preferences file.
    fs::create_directories(folderInstead);
    const std::vector<Case> cases = {
        {"data folder below a file", blocker / "sugarline" / "prefs.sqlite", "cannot create its folder"},
        {"a folder where the file goes", folderInstead, "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        SqlitePrefs store(c.file);
        EXPECT_FALSE(store.savesToDisk());
        store.setInt("Coins", 9);
        store.setString("name", "Ann");
        // The values are read back from the store that failed to open its file, which is the only
        // place they exist.
        EXPECT_EQ(store.getInt("Coins"), 9);
        EXPECT_EQ(store.getString("name"), "Ann");
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_THAT(errors()[0], HasSubstr("cannot write preferences file \"" + c.file.string() + "\" (" + c.reason));
        EXPECT_THAT(errors()[0], HasSubstr("starting from defaults, changes are kept in memory only this session"));
    }
    EXPECT_TRUE(fs::is_directory(folderInstead));  // never moved aside: it is not ours
}

// The player's saved values still show when the file is read-only; changes last the session.
TEST_F(SqlitePrefsTest, ReadOnlyFileKeepsItsValuesForTheSession) {
    const fs::path dir = folder();
    const fs::path file = dir / "prefs.sqlite";
    {
        SqlitePrefs store(file);
        store.setInt("Coins", 120);
        store.setString("name", "Ann");
    }
    // Both the file and its folder lose write permission. The folder counts as well, since SQLite
    // puts its journal files there and moving a file aside would need to change it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Runs in a child because a process that has given up root cannot take it back. The group is
    // dropped before the user, since after setuid the process may no longer change its group.
    const std::string report = runInChild([&] {
        // Permission bits do not stop root, so become an ordinary user first.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return std::string("cannot drop root");
        SqlitePrefs store(file);
        std::ostringstream out;
        out << store.savesToDisk() << '|' << store.getInt("Coins") << '|' << store.getString("name");
        store.setInt("Coins", 5);
        out << '|' << store.getInt("Coins");
        // These lines were recorded in the child's copy of log_, so they have to travel in the
        // report.
        for (const std::string& line : errors()) out << '|' << line;
        return out.str();
    });
    // Write permission comes back so that the store can be reopened and TearDown() can remove the
    // folder.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    // The leading 0 is savesToDisk(). 120 and Ann were read from the file, and 5 is the change
    // held in memory.
    EXPECT_EQ(report, "0|120|Ann|5|cannot write preferences file \"" + file.string() +
                          "\" (the file is read-only); read its 2 saved values, changes are kept in memory "
                          "only this session");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // nothing moved aside
    SqlitePrefs reopened(file);
    // The 5 set in the child never reached the file.
    EXPECT_EQ(reopened.getInt("Coins"), 120);
}

// A full disk during play: the value stays for the session, the failure is reported once,
// and the next write that goes through says how many changes were lost.
TEST_F(SqlitePrefsTest, FailedWriteIsReportedOnceKeptInMemoryAndSavedOnceWritingWorks) {
    const fs::path file = folder() / "prefs.sqlite";
    const std::string report = runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
        SqlitePrefs store(file);
        store.setInt("small", 1);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit original = limit;
        // Only the soft limit is lowered, so the process may raise it again later. At 256 KiB the
        // small value fits, while the 1 MiB and 2 MiB strings cannot be written.
        limit.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(1 << 20, 'b');
        store.setString("big", big);
        store.setString("bigger", big + big);
        std::ostringstream out;
        out << (store.getString("big") == big) << (store.getString("bigger").size() == 2 * big.size());
        setrlimit(RLIMIT_FSIZE, &original);
        // The first write after the limit is lifted; it succeeds and brings the two failed ones
        // along.
        store.setInt("small", 2);
        // Each log line is sent as its level number and its text, which is why the expected lines
        // below start with a digit.
        for (const LogLine& line : log_) out << '\n' << static_cast<int>(line.level) << ' ' << line.text;
        return out.str();
    });
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string quotedFile = "\"" + file.string() + "\"";
    // One line for the values read back, one error although two writes failed, and one line for
    // the recovery.
    ASSERT_EQ(lines.size(), 3u) << report;
    EXPECT_EQ(lines[0], "11");  // both values still read back this session
    EXPECT_THAT(lines[1], testing::StartsWith("2 could not save preference \"big\" in " + quotedFile + " ("));
    EXPECT_THAT(lines[1], testing::EndsWith("); the change is kept in memory for this session"));
    EXPECT_EQ(lines[2], "1 saving preferences to " + quotedFile + " works again; 2 earlier changes are saved now");
    // The changes that failed were kept and written by the first save that worked.
    SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.getInt("small"), 2);
    EXPECT_EQ(reopened.getString("big").size(), std::size_t{1} << 20);
    EXPECT_EQ(reopened.getString("bigger").size(), std::size_t{2} << 20);
    // The child's messages stayed in the child, so this log covers only the reopening.
    EXPECT_TRUE(log_.empty());
}

TEST_F(SqlitePrefsTest, AWriteWhileAnotherProcessHoldsTheLockIsSavedByTheNextOne) {
    const fs::path file = folder() / "prefs.sqlite";
    SqlitePrefs store(file);
    store.setInt("Coins", 10);
    sqlite3* other = nullptr;
    // A second connection serves as the other process, because SQLite's locks also hold between
    // connections of one process.
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Holds the write lock until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("Coins", 250);  // the file is locked: kept in memory, told once
    store.setInt("LevelNo", 3);
    EXPECT_EQ(store.getInt("Coins"), 250);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Any write that succeeds carries the waiting ones with it, so the two values must be in the
    // file without being set again.
    store.setInt("Keys", 1);  // the lock is gone: this save brings the others along
    SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.getInt("Coins"), 250);
    EXPECT_EQ(reopened.getInt("LevelNo"), 3);
    EXPECT_EQ(reopened.getInt("Keys"), 1);
    // Two writes failed, yet there is one failure line and one recovery line; the second counts
    // Coins and LevelNo.
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[0].text.find("could not save preference \"Coins\""), std::string::npos) << log_[0].text;
    EXPECT_NE(log_[1].text.find("2 earlier changes are saved now"), std::string::npos) << log_[1].text;
    log_.clear();
}

// The watcher hears of each write before it goes and again only once it is in the file: at
// the second call another connection already reads the new value. A write the lock stops is
// never acknowledged; the save that catches up acknowledges it then.
TEST_F(SqlitePrefsTest, AWriteIsAcknowledgedOnlyOnceCommitted) {
    const fs::path file = folder() / "prefs.sqlite";
    SqlitePrefs store(file);
    std::vector<std::string> heard;
    store.watchWrites([&](const eng::PrefsWrite& write) {
        std::string line = write.stage == eng::PrefsWrite::Stage::Committed ? "ack " : "write ";
        if (write.allKeys) line += "*";
        line += write.key;
        // A deletion carries no value, so nothing is added for it. Other than ints, only strings
        // are handled here: std::get would throw for a float.
        if (write.value) line += "=" + (std::holds_alternative<int>(*write.value)
                                            ? std::to_string(std::get<int>(*write.value))
                                            : std::get<std::string>(*write.value));
        if (!write.allKeys) {
            // Looks at the file through its own connection at the very moment of the call. That
            // works even while the lock is held, because in write-ahead mode readers see the last
            // committed state beside a writer. The key is pasted into the SQL as it is, which
            // suits only plain names like the ones used here.
            const auto inFile = rawQuery(file, "SELECT value FROM prefs WHERE key = '" + write.key + "'");
            line += " file:" + (inFile.empty() ? std::string("-") : inFile.front());
        }
        heard.push_back(line);
    });
    store.setInt("Coins", 10);
    store.setString("Name", "Ann");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("Coins", 250);  // locked: tried, not committed
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.deleteKey("Name");  // goes through, and brings the locked-out write along
    store.deleteAll();
    // A dash means that the file has no such row. The locked write of 250 appears twice as
    // "write": once when it was tried and once when deleteKey() brought it along, after the
    // deletion's own pair. Only the second attempt is followed by an ack.
    const std::vector<std::string> expected{
        "write Coins=10 file:-",    "ack Coins=10 file:10",
        "write Name=Ann file:-",    "ack Name=Ann file:Ann",
        "write Coins=250 file:10",  // no ack: the file still holds 10
        "write Name file:Ann",      "ack Name file:-",
        "write Coins=250 file:10",  "ack Coins=250 file:250",
        "write *",                  "ack *",
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    log_.clear();  // the lock's failure and recovery lines are another test's subject
}

// --- A writer killed mid-loop ---

// The child acknowledges every key once setInt has returned; the parent kills it after the
// k-th acknowledgement. Every acknowledged write must survive, in a file that passes the
// integrity check. The child cannot finish its loop: once the parent stops reading, the pipe
// fills up after a few thousand acknowledgements and blocks it.
TEST_F(SqlitePrefsTest, KilledWriterLosesNoAcknowledgedWrite) {
    auto keyOf = [](int i) { return "key" + std::to_string(i); };
    // Gives each key a different value, so a value stored under the wrong key is noticed. The
    // product fits an int up to i of about 271,000, and the full pipe blocks the child well before
    // that.
    auto valueOf = [](int i) { return i * 7919 - 123456; };
    for (int killAfter : {1, 2, 10, 100, 1000}) {
        SCOPED_TRACE("killed after acknowledgement " + std::to_string(killAfter));
        const fs::path file = folder("k" + std::to_string(killAfter)) / "prefs.sqlite";
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // With this copy closed the parent holds the only read end, so if the parent goes away
            // the child's next write fails instead of blocking for good.
            close(acks[0]);
            SqlitePrefs store(file);
            for (int i = 0; i < INT_MAX; ++i) {
                store.setInt(keyOf(i), valueOf(i));
                // Sent only after setInt() has returned. An int is far below the size that a pipe
                // takes in one piece, so acknowledgements arrive whole.
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(2);
        }
        // The loop that drains the pipe after the kill ends only when no write end is open, and
        // this would be one.
        close(acks[1]);
        // From here on a failing ASSERT may return early, and the guard then kills and reaps the
        // child.
        ChildGuard child{pid, acks[0]};
        int acked = 0;
        int index = 0;
        while (acked < killAfter && readExactly(acks[0], index)) ASSERT_EQ(index, acked++);
        // SIGKILL cannot be caught, so the child's store gets no chance to close its database.
        // What survives is what setInt() had already handed over.
        kill(pid, SIGKILL);
        // Acknowledgements still in the pipe count too: each was sent after its write returned.
        while (readExactly(acks[0], index)) ASSERT_EQ(index, acked++);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The child has been reaped, so its id may be given to another process; zero keeps the
        // guard from signalling it.
        child.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(acked, killAfter);

        EXPECT_EQ(rawQuery(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        SqlitePrefs reopened(file);
        for (int i = 0; i < acked; ++i) ASSERT_EQ(reopened.getInt(keyOf(i), -1), valueOf(i)) << keyOf(i);
        // With 5 acknowledgements the keys 0 to 4 must be there. Key 5 may have been saved just
        // before the kill without being acknowledged, but key 6 cannot exist, since the child
        // writes one key at a time.
        EXPECT_FALSE(reopened.hasKey(keyOf(acked + 1)));  // at most the one unacknowledged write
        EXPECT_TRUE(errors().empty());
    }
}

// --- Where the data lives ---

TEST(SqlitePrefs, DefaultDataDirFollowsXdgRules) {
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/sugarline"},
        {nullptr, "/home/ann", "/home/ann/.local/share/sugarline"},
        {"", "/home/ann", "/home/ann/.local/share/sugarline"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/sugarline"},  // not absolute: ignored
    };
    // Copies the value, because the pointer from getenv() may no longer hold after the variable is
    // changed. An unset variable stays distinct from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // Also used to set up each case: no value removes the variable, and an empty string sets it to
    // empty.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    // Later tests in this process share the environment, so both variables are saved here and put
    // back at the end. The loop uses EXPECT so that a failure does not skip that.
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.xdgDataHome ? std::optional<std::string>(c.xdgDataHome) : std::nullopt);
        restore("HOME", std::string(c.home));
        // A null pointer must not be streamed as text, so an unset variable is printed by name.
        EXPECT_EQ(SqlitePrefs::defaultDataDir(), fs::path(c.expected)) << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
