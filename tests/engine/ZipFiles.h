// Zip archives for the archive tests, written with libzip, and the level of the last log line.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>

#include "engine/base/Log.h"
#include "tests/engine/ScratchDir.h"

namespace engine::testing {

// A zip archive of these files, written with libzip.
inline std::string writeZip(const ScratchDir& dir, const std::string& name,
                            const std::map<std::string, std::string>& files) {
    const std::string path = dir.file(name);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    if (!zip) return path;
    for (const auto& [file, body] : files) {
        zip_source_t* source = zip_source_buffer(zip, body.data(), body.size(), 0);
        EXPECT_GE(zip_file_add(zip, file.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << file;
    }
    EXPECT_EQ(zip_close(zip), 0);
    return path;
}

// The level of the last line logged while it is alive: an archive's trouble is a warning.
class LastLevel {
  public:
    LastLevel() { Log::getInstance().setSink(&LastLevel::write, this); }
    ~LastLevel() { Log::getInstance().setSink(nullptr); }
    LastLevel(const LastLevel&) = delete;
    LastLevel& operator=(const LastLevel&) = delete;
    LogLevel level = LogLevel::Chatter;

  private:
    static void write(LogLevel level, const char*, void* self) {
        static_cast<LastLevel*>(self)->level = level;
    }
};

}  // namespace engine::testing
