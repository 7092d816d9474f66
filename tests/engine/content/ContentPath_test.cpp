/*
 * Runs resolveContentPath over a table of requested paths, against a small folder tree written to
 * disk. The tree and its links come first, because the content folder is then made canonical and
 * serves as the root for the loop. A row either resolves to a key and a real file, or is refused
 * with a problem text and a flag for a missing file.
 */
#include "engine/content/ContentPath.h"

#include <gtest/gtest.h>

#include "ContentDir.h"

using namespace eng;

TEST(ContentPath, ResolvesInsideTheRootAndRefusesWaysOut) {
    test::ContentDir dir;
    dir.write("content/prefabs/cake.json", "{}");
    dir.write("content/levels/L4.json", "{}");
    dir.write("content/levels/L4/readme.txt", "a folder beside the file");
    dir.write("content/notes.txt", "no extension added when the name has one");
    dir.write("outside/secret.json", "{}");
    namespace fs = std::filesystem;
    // This link leads out of the content folder while the alias below stays inside it, so the rows
    // show that the place a link lands decides, not the link itself.
    fs::create_directory_symlink(dir.root() / "outside", dir.root() / "content/escape");
    fs::create_directory_symlink(dir.root() / "content/prefabs", dir.root() / "content/alias");
    const fs::path root = canonicalContentRoot(dir.root() / "content");

    struct Row {
        const char* path;
        const char* key;      // expected key when resolved
        const char* problem;  // expected problem substring when refused
        // Checked for refused rows only: true when the path is acceptable but names no file, as
        // with prefabs/pie, and false when the path itself is turned down.
        bool missing;
    };
    const Row rows[] = {
        {"prefabs/cake.json", "prefabs/cake.json", "", false},
        {"prefabs/cake", "prefabs/cake.json", "", false},
        {"levels/L4", "levels/L4.json", "", false},  // a folder of that name does not hide the file
        {"./prefabs//cake.json", "prefabs/cake.json", "", false},
        {"levels/../prefabs/cake", "prefabs/cake.json", "", false},
        {"alias/cake.json", "alias/cake.json", "", false},  // a link that stays inside is fine
        {"notes.txt", "notes.txt", "", false},
        {"prefabs/pie", "", "no content file 'prefabs/pie' (nor 'prefabs/pie.json')", true},
        {"prefabs", "", "no content file", true},
        {"/etc/passwd", "", "absolute paths are refused", false},
        {"C:/game/cake.json", "", "absolute paths are refused", false},
        {"../outside/secret.json", "", "climbs out of the content root", false},
        {"prefabs/../../outside/secret", "", "climbs out of the content root", false},
        {"escape/secret.json", "", "leaves the content root", false},
        {"escape/secret", "", "leaves the content root", false},
        {"escape/nothing.json", "", "leaves the content root", false},  // refused even with no file there
        {"prefabs\\cake.json", "", "use '/' between folders", false},
        {"", "", "the path is empty", false},
        {".", "", "names the content root itself", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const ResolvedPath r = resolveContentPath(root, row.path);
        if (*row.problem == 0) {
            EXPECT_TRUE(r.ok()) << r.problem;
            // The key keeps the link's name although the file does not: alias/cake.json stays the
            // key, while r.file lies under prefabs.
            EXPECT_EQ(r.key, row.key);
            EXPECT_TRUE(fs::is_regular_file(r.file));
            EXPECT_EQ(r.file, fs::canonical(r.file));  // links followed: the file's real place
        } else {
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.problem.find(row.problem), std::string::npos) << r.problem;
            EXPECT_EQ(r.missing, row.missing);
        }
    }
    EXPECT_FALSE(resolveContentPath({}, "prefabs/cake").ok()) << "no root set";
}
