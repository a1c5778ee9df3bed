// Zip archives for the archive tests: written with libzip, damaged in one chosen place, and the
// level of the last log line.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/LogLevels.h"
#include "tests/engine/ScratchDir.h"

namespace engine::testing {

// A zip archive of these files, written with libzip, each compressed with the method given
// (libzip's choice by default).
inline std::string writeZip(const ScratchDir& dir, const std::string& name,
                            const std::map<std::string, std::string>& files,
                            zip_int32_t method = ZIP_CM_DEFAULT) {
    const std::string path = dir.file(name);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    if (!zip) return path;
    for (const auto& [file, body] : files) {
        zip_source_t* source = zip_source_buffer(zip, body.data(), body.size(), 0);
        const zip_int64_t index = zip_file_add(zip, file.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << file;
        if (index < 0) continue;
        EXPECT_EQ(zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), method, 0), 0)
            << file;
    }
    EXPECT_EQ(zip_close(zip), 0);
    return path;
}

// A zip file's bytes, changed in memory and written out again. Each entry's headers are found
// through the central directory at the end, as a reader finds them.
class ZipBytes {
  public:
    struct Entry {
        std::string name;
        std::size_t local = 0;    // where its local header starts
        std::size_t central = 0;  // where its record in the central directory starts
        std::size_t data = 0;     // where its stored (compressed) bytes start
        std::uint32_t storedSize = 0;
    };

    explicit ZipBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        findEntries();
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry& entry(const std::string& name) const {
        for (const Entry& e : entries_)
            if (e.name == name) return e;
        ADD_FAILURE() << name << " is not in the archive";
        static const Entry none;
        return none;
    }

    void flipBit(std::size_t at, int bit) {
        bytes_.at(at) = static_cast<char>(bytes_.at(at) ^ (1 << bit));
    }
    // The checksum and the size are written in both headers, as a writer that lied would.
    std::uint32_t crc(const Entry& e) const { return u32(e.central + 16); }
    void setCrc(const Entry& e, std::uint32_t crc) {
        put32(e.local + 14, crc);
        put32(e.central + 16, crc);
    }
    std::uint32_t size(const Entry& e) const { return u32(e.central + 24); }
    void setSize(const Entry& e, std::uint32_t size) {
        put32(e.local + 22, size);
        put32(e.central + 24, size);
    }

    std::string save(const ScratchDir& dir, const std::string& name) const {
        return dir.write(name, std::vector<std::uint8_t>(bytes_.begin(), bytes_.end()));
    }

  private:
    static constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
    static constexpr std::size_t kEndOfDirectoryBytes = 22;

    void findEntries() {
        if (bytes_.size() < kEndOfDirectoryBytes) return;
        std::size_t end = bytes_.size() - kEndOfDirectoryBytes;
        while (end > 0 && u32(end) != kEndOfDirectory) --end;
        ASSERT_EQ(u32(end), kEndOfDirectory) << "no end of the central directory";
        std::size_t at = u32(end + 16);
        for (unsigned i = 0; i < u16(end + 10); ++i) {
            Entry e;
            e.central = at;
            e.storedSize = u32(at + 20);
            e.local = u32(at + 42);
            e.name = bytes_.substr(at + 46, u16(at + 28));
            e.data = e.local + 30 + u16(e.local + 26) + u16(e.local + 28);
            entries_.push_back(e);
            at += 46u + u16(at + 28) + u16(at + 30) + u16(at + 32);
        }
    }

    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(bytes_.at(at)); }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    }
    void put32(std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<char>(value >> (8 * i));
    }

    std::string bytes_;
    std::vector<Entry> entries_;
};

}  // namespace engine::testing
