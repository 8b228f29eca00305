/*
 * Parses indented asset text into a tree of Lines. parseAssetText takes one row at a time, joins
 * continued ones, splits it into words and hands these to addStatements, which builds the
 * statements and returns the list for the rows indented below. A mistake is reported at its row
 * and parsing goes on with the next. Values stay source text, quotes included.
 */
#include "platform/assets/syntax.h"

#include <algorithm>
#include <cctype>

#include "platform/value.h"

namespace engine {
namespace {

// Bounds the colons in one row and the open indentation levels, each by itself.
constexpr std::size_t kMaxNesting = 48;

/// Words, with ":" and ";" as words of their own.
std::vector<std::string_view> splitWords(std::string_view text) {
    // These are views into `text`, which must outlive them.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    int brackets = 0;
    bool quoted = false;
    const auto endWord = [&](std::size_t end) {
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    };
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // Steps over the character after a backslash, so an escaped quote does not close the text.
        if (quoted && c == '\\' && at + 1 < text.size()) ++at;
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (text.substr(at, 2) == "//") break;
        brackets += (c == '(') - (c == ')');
        // Blanks, colons and semicolons inside brackets do not split, so "(1, 2)" stays one word.
        if (brackets > 0) continue;
        if (c == ' ' || c == '\t' || c == '\r' || c == ':' || c == ';') endWord(at);
        if (c == ':' || c == ';') words.push_back(text.substr(at, 1));
    }
    if (quoted) throw AssetError("a quote is not closed");
    if (brackets != 0) throw AssetError("the brackets do not match");
    endWord(at);
    return words;
}

void addWord(Line& line, std::string_view word) {
    const auto isNamePart = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    // "at=3" becomes a pair, but "a==b" stays a value, as does a quoted "a=b", since a quote is no
    // part of a key. The first word is the statement's own, whatever it holds.
    const std::size_t keyLength = std::ranges::find_if_not(word, isNamePart) - word.begin();
    const std::string_view rest = word.substr(keyLength);
    if (line.word.empty()) {
        line.word = word;
    } else if (keyLength > 0 && rest.starts_with('=') && !rest.starts_with("==")) {
        line.pairs.push_back({std::string(word.substr(0, keyLength)), std::string(rest.substr(1))});
    } else {
        line.values.emplace_back(word);
    }
}

/// Adds the statements of one row of text to `siblings`, and gives the list that the rows indented under it join.
std::vector<Line>* addStatements(std::vector<Line>* siblings, const std::vector<std::string_view>& words,
                                 const Line& place) {
    std::vector<Line>* const row = siblings;
    Line* line = nullptr;
    std::size_t nesting = 0;
    for (const std::string_view word : words) {
        if (word == ":" || word == ";") {
            if (!line) throw AssetError("nothing stands before '" + std::string(word) + "'");
            // From here on statements join the inner list, and ";" does not lead back out: in
            // "node A: box 1; ball 1" both shapes go under A.
            if (word == ":") siblings = &line->children;
            if (word == ":" && ++nesting > kMaxNesting) throw AssetError("nested too deeply");
            line = nullptr;
            continue;
        }
        if (!line) line = &siblings->emplace_back(place);
        addWord(*line, word);
    }
    // After "node A: box 1" the indented rows join A's children, next to the box. After "node A:
    // node B:" they join B's.
    return words.back() == ":" ? siblings : &row->back().children;
}

/// Takes the next row off the text, with the rows that continue it.
std::string takeRow(std::string_view& text, int& rowsTaken) {
    std::string row;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        row += text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Continued rows count too, so the numbers of later lines stay right.
        ++rowsTaken;
        if (!row.ends_with('\\')) break;
        row.back() = ' ';
    }
    return row;
}

}  // namespace

// If a key is given twice, the first one counts.
const std::string* Line::find(std::string_view key) const {
    const auto found = std::ranges::find(pairs, key, &Pair::key);
    return found == pairs.end() ? nullptr : &found->value;
}

bool Line::hasFlag(std::string_view flag) const {
    return std::ranges::find(values, flag) != values.end();
}

std::vector<Line> parseAssetText(const std::string& file, std::string_view text) {
    struct Level {
        std::size_t indent;
        std::vector<Line>* lines;
    };
    std::vector<Line> top;
    // The bottom level has indent 0 and is never popped, as no indent is less, so `open` is never
    // empty.
    std::vector<Level> open{{0, &top}};
    std::vector<Line>* underLastRow = nullptr;
    for (int rowsTaken = 0; !text.empty();) {
        const Line place{.file = &file, .number = rowsTaken + 1};
        const std::string row = takeRow(text, rowsTaken);
        try {
            const std::vector<std::string_view> words = splitWords(row);
            if (words.empty()) continue;
            const std::size_t indent = row.find_first_not_of(' ');
            // Blank rows leave underLastRow as it was. After a row that failed it is null, so rows
            // indented under that one are reported instead of joining some other line.
            if (indent > open.back().indent && underLastRow && open.size() < kMaxNesting)
                open.push_back({indent, underLastRow});
            underLastRow = nullptr;
            while (indent < open.back().indent) open.pop_back();
            if (indent != open.back().indent) throw AssetError("the indentation matches no line above");
            // Deeper levels are closed by now. Growing this list may move its Lines, and pointers
            // into their children would dangle.
            underLastRow = addStatements(open.back().lines, words, place);
        } catch (const AssetError& error) {
            reportAssetError(place, error.what());
        }
    }
    return top;
}

}  // namespace engine
