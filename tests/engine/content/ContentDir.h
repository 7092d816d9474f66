#pragma once
// A scratch content root for one test: files written from strings, removed and
// re-created at the start of each test, under the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace test {

class ContentDir {
public:
    ContentDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::path(SUGARLINE_TEST_BIN_DIR) / "content-tests" / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }

    void write(const std::string& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void write(const std::map<std::string, std::string>& files) const {
        for (auto& [path, text] : files) write(path, text);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace test
