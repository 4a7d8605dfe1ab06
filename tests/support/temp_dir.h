/*
 * Gives a running test a folder under the system's temporary directory, named after the test, for
 * as long as the object lives.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace kolvari::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
        // Parameterised tests have slashes in their names, which would otherwise nest folders:
        // Suite/0 becomes Suite_0.
        for (char& c : name) {
            if (c == '/' || c == '\\') {
                c = '_';
            }
        }
        path_ = std::filesystem::temp_directory_path() / ("kolvari-" + name);
        // The name repeats on each run, so what an interrupted run left behind is cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace kolvari::testing
