// Atomic writes: a whole file or none, never over anything but a regular file, and the
// temporaries of writes that a killed run left behind cleared at the next start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes bytes to a temporary file beside path, then renames it over path, so a reader never
// sees half a file. False (and no temporary left behind) when anything fails, or when something
// other than a regular file (a FIFO, a device, a folder, a link) is at path: it stays as it was.
bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);
inline bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

// Where files taken out of an archive are copied, below the data folder.
inline constexpr const char* kArchiveCopiesFolder = "archive-files";

// Removes, in the data folder dir and below its kArchiveCopiesFolder, the temporaries of
// atomic writes whose process is gone (a run killed mid-write); a live process's writes in
// flight are left alone. Returns how many it removed.
std::size_t removeLeftoverWrites(const std::string& dir);

}  // namespace engine
