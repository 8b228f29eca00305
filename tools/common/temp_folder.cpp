/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it recursively
 * on destruction, where a failed removal goes unreported.
 */
#include "tools/common/temp_folder.h"

#include <cstdlib>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "brawlvane-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
