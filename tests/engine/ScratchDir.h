/*
 * Gives a test a private folder on disk for as long as the object lives. The constructor creates
 * it, the writers and path helpers work below it, and the destructor deletes the tree, so a
 * returned path is useful only while its ScratchDir is alive.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// A fresh directory of the test's own, removed with everything in it at the end.
class ScratchDir {
  public:
    ScratchDir() {
        // The process id separates tests running in parallel processes, and the counter separates
        // objects within one process.
        static std::atomic<unsigned> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pelindra-test-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter.fetch_add(1)));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error code, a failed removal does not throw, which inside a destructor would end
        // the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder when it goes, while the first object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path() const { return path_.string(); }
    // The directory with a trailing '/'.
    std::string dir() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::string& text) const {
        return write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const auto p = path_ / name;
        // An output stream makes no folders, so a name such as "a/b.txt" needs "a" made first.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    void mkdir(const std::string& name) const { std::filesystem::create_directories(path_ / name); }
    // Every file and directory inside, relative, in sorted order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
            names.push_back(std::filesystem::relative(e.path(), path_).string());
        // Directory iteration has no specified order.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
