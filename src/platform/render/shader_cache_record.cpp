#include "platform/render/shader_cache_record.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"

namespace engine::render {
namespace {

/// Present while unsettled; its content does not matter.
std::filesystem::path recordPath() {
    const std::string folder = cacheFolder();
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "drawing-unsettled";
}

}  // namespace

bool mayLackKinds() {
    const std::filesystem::path path = recordPath();
    std::error_code ignored;
    return !path.empty() && std::filesystem::exists(path, ignored);
}

void recordMayLackKinds(bool mayLack) {
    const std::filesystem::path path = recordPath();
    if (path.empty()) return;
    // A folder that cannot be written costs only the warm-up's being skipped sooner or drawn again.
    std::error_code ignored;
    if (!mayLack) {
        std::filesystem::remove(path, ignored);
        return;
    }
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream(path) << "a start compiled kinds of drawing; none since has found them all in the shader cache\n";
}

}  // namespace engine::render
