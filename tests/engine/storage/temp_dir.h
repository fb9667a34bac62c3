/*
 * Gives file tests a private directory and whole-file helpers for raw bytes. A TempDir makes its
 * directory when constructed and deletes it with all its contents when it goes out of scope, so it
 * must be declared before the objects that use files in it.
 */
#pragma once
// A fresh directory per test under the system's temporary directory, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::testing {

class TempDir {
public:
    TempDir() {
        // The counter separates several directories within one test, and the process id separates
        // test programs running at the same time.
        static std::atomic<int> counter{0};
        // Outside a running test there is no test info, and the name falls back to "t".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "t";
        // Parameterized tests have slashes in their names, which would otherwise make nested
        // directories.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("oc-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // File names in the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::testing
