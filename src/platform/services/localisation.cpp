/*
 * Looks up texts by term, from the files in the assets' text folder. The table is read once, on
 * first use: loadTable hands each file to addFile, which hands its lines to addLine, and readCells
 * splits them at the bars. translate picks the text at languageIndex, so a row must hold one text
 * for each language, which addLine ensures. A term that is not found is returned as it is and
 * remembered for missingTerms.
 */
#include "platform/localisation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/log.h"
#include "platform/paths.h"

namespace engine {
namespace {

/// The text of each term in each language.
using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

size_t languageIndex = 0;
std::set<std::string> missing;

std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is empty.
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string readCell(std::string_view cell) {
    // The quotes come off after trimming, so they protect blanks at the ends of a text.
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
    std::string text(cell);
    for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

/// A blank cell repeats the one before it; `""` is an empty text.
std::vector<std::string> readCells(std::string_view line) {
    std::vector<std::string> cells;
    // The <= lets a line that ends in a bar give one more, blank cell.
    for (size_t start = 0; start <= line.size();) {
        const size_t end = std::min(line.find('|', start), line.size());
        const std::string_view cell = trim(line.substr(start, end - start));
        cells.push_back(cell.empty() && !cells.empty() ? cells.back() : readCell(cell));
        start = end + 1;
    }
    return cells;
}

bool addLine(Table& table, std::string_view line) {
    std::vector<std::string> cells = readCells(line);
    const size_t columns = 1 + languages().size();
    if (cells.front().empty() || cells.size() > columns) return false;
    // A short line repeats its last cell: PLAY | Play gives "Play" for Spanish too, and a term
    // alone is its own text.
    cells.resize(columns, std::string(cells.back()));
    // try_emplace keeps the first definition of a term and ignores later ones.
    table.try_emplace(cells.front(), cells.begin() + 1, cells.end());
    return true;
}

void addFile(Table& table, const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trim(line);
        // addLine runs only for lines that are neither blank nor comments; when it returns false,
        // the line is reported and skipped.
        if (text.empty() || text.front() == '#' || addLine(table, text)) continue;
        report(file.string() + ":" + std::to_string(number) + ": expected a term and one text for each language");
    }
}

Table loadTable() {
    std::error_code ignored;
    // If the folder cannot be opened, this is the end iterator: the table stays empty and
    // translate returns the terms themselves.
    const std::filesystem::directory_iterator folder(assetsFolder() + "/text", ignored);
    Table table;
    // Sorted, so that the same file always wins when two define one term.
    for (const auto& file : std::set<std::filesystem::path>(begin(folder), end(folder))) addFile(table, file);
    return table;
}

const Table& table() {
    static const Table terms = loadTable();
    return terms;
}

}  // namespace

std::string translate(std::string_view term) {
    if (const auto found = table().find(term); found != table().end()) return found->second[languageIndex];
    if (!term.empty()) missing.emplace(term);
    return std::string(term);
}

bool hasTerm(std::string_view term) {
    return table().contains(term);
}

std::vector<std::string> missingTerms() {
    return {missing.begin(), missing.end()};
}

const std::vector<std::string>& languages() {
    static const std::vector<std::string> names = {"English", "Spanish"};
    return names;
}

const std::string& currentLanguage() {
    return languages()[languageIndex];
}

void setCurrentLanguage(std::string_view name) {
    const auto found = std::ranges::find(languages(), name);
    // An unknown name changes nothing, so languageIndex stays within languages().
    if (found != languages().end()) languageIndex = found - languages().begin();
}

}  // namespace engine
