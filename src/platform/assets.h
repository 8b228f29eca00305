#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

// Assets are found by name in an index; a name is never used as a path. docs/assets.md describes the formats.
namespace engine {

/// A template (an object, a map or a canvas) to clone; null, and recorded as missing, when there is none.
Object* findTemplate(std::string_view name);
/// Builds a template a few of its lines at a time, for about `budget` at each call, so that a large one can be spread
/// over frames; true once it is whole (or has no definition). A findTemplate meanwhile finishes it at once.
bool prepareTemplate(std::string_view name, std::chrono::microseconds budget);
/// Frees a template until it is next asked for. Its clones live on; references to the template itself do not.
void unloadTemplate(std::string_view name);

/// The scene of a picture: a template that holds a Camera. Null, and not recorded, when no picture has that name.
struct Picture {
    Object* scene = nullptr;
    /// In pixels.
    Vec2 size;
};
Picture findPicture(std::string_view name);
bool hasPicture(std::string_view name);

/// The path of the indexed file with this name and extension, such as ".svg"; empty, and not recorded, when none.
std::string findAssetFile(std::string_view name, std::string_view extension);

enum class AssetKind { Template, Clip, Picture };
bool hasAsset(AssetKind kind, std::string_view name);
/// In the order of their names, without the abstract ones and the families.
std::vector<std::string> assetNames(AssetKind kind);

/// Adds definitions to the index, as if they stood in a file of that name. For tests and tools.
void addAssetText(std::string fileName, std::string text);

void recordMissingAsset(std::string_view kind, std::string_view name);
/// Each as "kind name", once, in the order they were first asked for.
const std::vector<std::string>& missingAssets();
/// The mistakes found so far, each as "file:line: what". They are also reported on stderr.
const std::vector<std::string>& assetErrors();

}  // namespace engine
