/*
 * Indexes the definitions in the asset texts and answers lookups by name. indexAssets passes each
 * .bv file to addAssetText, which parses it and lets define sort its top lines into the maps;
 * these hold pointers into sources, so stored files must stay where they are. Templates, clips and
 * pictures are unique across all files, while a piece or constant may be defined once in each file
 * and nearest chooses by the user's path. A bad definition is reported and the rest still load.
 */
#include "platform/assets/index.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/system/backends.h"
#include "platform/value.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Candidates = std::map<std::string, std::vector<const Line*>, std::less<>>;

struct SourceFile {
    std::string name;
    std::vector<Line> lines;
};

// The order has to match the values of AssetKind: define indexes definitions by the position in
// this list, definitionsOf by the enum's number.
constexpr std::string_view kKindWords[] = {"template", "clip", "picture"};

// A deque can grow at the end without moving its elements, so pointers to lines and file names
// stay valid as files are added.
std::deque<SourceFile> sources;
Definitions definitions[std::size(kKindWords)];
Candidates pieces, constants;
std::map<std::string, std::string> pathsByFileName;
std::vector<std::string> missing, errors;

bool addOnce(std::vector<std::string>& list, std::string entry) {
    if (std::ranges::find(list, entry) != list.end()) return false;
    list.push_back(std::move(entry));
    return true;
}

void addCandidate(std::vector<const Line*>& candidates, const Line& line) {
    // Checking the last candidate is enough, because the lines of one file are added together. The
    // files are compared by pointer, not by name.
    if (!candidates.empty() && candidates.back()->file == line.file)
        throw AssetError(fmt::format("already defined in line {}", candidates.back()->number));
    candidates.push_back(&line);
}

void define(const Line& line) {
    if (line.word == "let" && line.values.empty()) {
        // One line can declare several constants as pairs; each key then leads to this same line.
        for (const Line::Pair& pair : line.pairs) addCandidate(constants[pair.key], line);
        return;
    }
    if (line.values.empty()) throw AssetError("a name is missing");
    const std::string& name = line.values[0];
    if (line.word == "piece") return addCandidate(pieces[name], line);
    if (line.word == "let") return addCandidate(constants[name], line);
    const auto kind = std::ranges::find(kKindWords, line.word);
    if (kind == std::end(kKindWords)) throw AssetError("'" + line.word + "' cannot stand at the top of a file");
    const auto [entry, isNew] = definitions[kind - kKindWords].emplace(name, &line);
    if (!isNew)
        throw AssetError(
            fmt::format("'{}' is already defined at {}:{}", name, *entry->second->file, entry->second->number));
}

/// How much of their paths two files share, in whole folders; the same file shares most.
std::size_t nearness(const std::string& a, const std::string& b) {
    if (a == b) return a.npos;
    // Counts the slashes before the first difference: assets/props/a.bv and assets/pets/b.bv share
    // 'assets/p', which scores 1. A folder name that matches in part adds nothing.
    return std::count(a.begin(), std::ranges::mismatch(a, b).in1, '/');
}

const Line* nearest(const Candidates& all, std::string_view name, const Line& user) {
    const auto found = all.find(name);
    if (found == all.end()) return nullptr;
    const std::vector<const Line*>& candidates = found->second;
    if (candidates.size() == 1) return candidates[0];
    const auto score = [&](const Line* line) { return nearness(*line->file, *user.file); };
    const Line* best = *std::ranges::max_element(candidates, {}, score);
    // A tie is an error rather than a silent choice. A definition in the user's own file scores
    // npos and so beats those in other files.
    for (const Line* rival : candidates)
        if (rival != best && score(rival) == score(best))
            throw AssetError(fmt::format("'{}' is defined in both {} and {}", name, *best->file, *rival->file));
    return best;
}

}  // namespace

void addAssetText(std::string fileName, std::string text) {
    SourceFile& source = sources.emplace_back(SourceFile{std::move(fileName)});
    source.lines = parseAssetText(source.name, text);
    for (const Line& line : source.lines) {
        try {
            define(line);
        } catch (const AssetError& error) {
            reportAssetError(line, error.what());
        }
    }
}

void indexAssets() {
    const fs::path root = assetsFolder();
    std::error_code failure;
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, failure))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    // If the folder cannot be opened, the iterator equals the end and the loop above does nothing,
    // so the failure shows only here.
    if (failure)
        throw std::runtime_error(fmt::format("cannot read the assets in {}: {}", root.string(), failure.message()));
    // Directory order is unspecified. Sorting makes the same file win on each run, since the first
    // definition of a name is kept, as is the first path for a file name.
    std::ranges::sort(paths);
    for (const fs::path& path : paths) {
        pathsByFileName.emplace(path.filename(), path);
        if (path.extension() != ".bv") continue;
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        // Names start with 'assets' wherever the root lies, so messages and nearness do not depend
        // on the install folder.
        addAssetText("assets" / path.lexically_relative(root), text.str());
    }
}

std::string findAssetFile(std::string_view name, std::string_view extension) {
    const auto found = pathsByFileName.find(std::string(name).append(extension));
    return found == pathsByFileName.end() ? "" : found->second;
}

const Definitions& definitionsOf(AssetKind kind) {
    return definitions[static_cast<int>(kind)];
}

// An abstract definition gives null just like an unknown name; it can still be found through
// definitionsOf.
const Line* findDefinition(AssetKind kind, std::string_view name) {
    const auto found = definitionsOf(kind).find(name);
    return found == definitionsOf(kind).end() || found->second->hasFlag("abstract") ? nullptr : found->second;
}

const Line* findPiece(std::string_view name, const Line& user) {
    return nearest(pieces, name, user);
}

const Line* findConstant(std::string_view name, const Line& user) {
    return nearest(constants, name, user);
}

bool hasAsset(AssetKind kind, std::string_view name) {
    return findDefinition(kind, name) != nullptr;
}

std::vector<std::string> assetNames(AssetKind kind) {
    std::vector<std::string> names;
    for (const auto& [name, line] : definitionsOf(kind))
        if (!line->hasFlag("abstract") && name.find('*') == name.npos) names.push_back(name);
    return names;
}

void recordMissingAsset(std::string_view kind, std::string_view name) {
    if (!name.empty()) addOnce(missing, fmt::format("{} {}", kind, name));
}

const std::vector<std::string>& missingAssets() {
    return missing;
}

void reportAssetError(const Line& where, std::string_view what) {
    // A repeated error is reported once, and errors.back() is the message that addOnce has just
    // added.
    if (addOnce(errors, fmt::format("{}:{}: {}", *where.file, where.number, what))) report(errors.back());
}

const std::vector<std::string>& assetErrors() {
    return errors;
}

}  // namespace engine
