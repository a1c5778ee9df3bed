// Making and removing a run's own data folder.
#include "FreshDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace driver {

FreshDataFolder::FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelindra-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

FreshDataFolder::~FreshDataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace driver
