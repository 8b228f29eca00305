#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// Reading JSON that comes from outside the program: files, replies, records. Everything that parses JSON goes through
// here, so that text too large or nested too deep is a clear error naming its source, never an exhausted stack or
// memory. Header only, so that the server and the tools can use it without the rest of the platform layer.
namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 16 << 20;
    /// Arrays and objects inside one another; the outermost counts as 1.
    int maxDepth = 32;
    bool allowComments = false;
};

/// What a text that is too large, too deep or not JSON throws: `what()` is "SOURCE: REASON", one line for the user.
class JsonError : public std::runtime_error {
public:
    JsonError(const std::string& source, const std::string& reason)
        : std::runtime_error(source + ": " + reason), reason_(reason) {}
    /// Without the source, for callers that name it in their own words.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

namespace json_detail {

/// nlohmann's messages start with a tag for programmers, "[json.exception.parse_error.101] ", and end with the text
/// last read, which can be a whole saved game or somebody's password: the position must do.
inline std::string plainMessage(const std::exception& fault) {
    std::string_view text = fault.what();
    if (text.starts_with("[json.exception.")) {
        const auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text.substr(0, text.find("; last read: ")));
}

inline std::string tooLarge(const JsonLimits& limits) {
    return "it is larger than " + std::to_string(limits.maxBytes) + " bytes";
}

}  // namespace json_detail

/// `source` names the text for the user: a file name, or words such as "the server's reply". Throws JsonError.
template <class Json = nlohmann::json>
Json parseJson(std::string_view text, const std::string& source, const JsonLimits& limits = {}) {
    if (text.size() > limits.maxBytes) throw JsonError(source, json_detail::tooLarge(limits));
    using Event = typename Json::parse_event_t;
    // The callback sees a container open at the depth of its parent, so the outermost one opens at 0. Stopping there
    // keeps the parser, and everything that later walks the value, off a stack as deep as the text.
    const auto guard = [&](int depth, Event event, Json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= limits.maxDepth) {
            throw JsonError(source, "it is nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        }
        return true;
    };
    try {
        return Json::parse(text, guard, true, limits.allowComments);
    } catch (const JsonError&) {
        throw;
    } catch (const std::exception& fault) {
        throw JsonError(source, json_detail::plainMessage(fault));
    }
}

/// The file's first bytes, more than `most` only when it is longer: a huge or endless file costs no memory. Throws
/// std::system_error, naming the file, when it cannot be read at all.
inline std::string readFileStart(const std::filesystem::path& file, std::size_t most) {
    const auto cannotRead = [&](int code) { return std::system_error(code, std::generic_category(), file.string()); };
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) throw cannotRead(EISDIR);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw cannotRead(errno);
    std::string text;
    char block[16384];
    while (text.size() <= most && (in.read(block, sizeof block) || in.gcount() > 0))
        text.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw cannotRead(EIO);
    return text;
}

/// Throws std::system_error, naming the file, when it cannot be read at all, and JsonError when what it holds is not
/// acceptable.
template <class Json = nlohmann::json>
Json readJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {}) {
    const std::string text = readFileStart(file, limits.maxBytes);
    if (text.size() > limits.maxBytes) throw JsonError(file.string(), json_detail::tooLarge(limits));
    return parseJson<Json>(text, file.string(), limits);
}

/// What can still be read of a JSON object that is damaged or cut short part way.
template <class Json = nlohmann::json>
struct SalvagedObject {
    /// The members that were whole before the damage, and of an array member that it cut, the whole elements.
    Json members = Json::object();
    /// A string member that the text ends inside, as far as it goes: only its reader can tell whether that serves.
    std::string cutKey, cutText;
};

namespace json_detail {

/// The members and array elements that `text` completes before any damage, within the limits.
template <class Json>
Json wholeMembersOf(std::string_view text, const JsonLimits& limits) {
    using Event = typename Json::parse_event_t;
    Json members = Json::object();
    std::string key;
    bool isInArray = false;
    // Depths as in parseJson: the outermost object opens at 0, its members are at 1, their elements at 2.
    const auto keep = [&](int depth, Event event, Json& parsed) {
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (opens && depth >= limits.maxDepth) throw std::length_error("too deep");
        const bool isWhole = event == Event::value || event == Event::object_end || event == Event::array_end;
        if (depth == 1 && event == Event::key) key = parsed.template get<std::string>();
        if (depth == 1 && event == Event::array_start) {
            members[key] = Json::array();
            isInArray = true;
        } else if (depth == 1 && isWhole) {
            members[key] = parsed;
            isInArray = false;
        } else if (depth == 2 && isWhole && isInArray) {
            members[key].push_back(parsed);
        }
        return true;
    };
    try {
        // The whole value is of no use: the callback has kept what was whole.
        [[maybe_unused]] const Json whole = Json::parse(text, keep, false, limits.allowComments);
    } catch (const std::exception&) {
        // Too deep: what was whole before stays.
    }
    return members;
}

}  // namespace json_detail

/// Never throws. A text that is not an object from its first character gives nothing.
template <class Json = nlohmann::json>
SalvagedObject<Json> salvageJsonObject(std::string_view text, const JsonLimits& limits = {}) {
    SalvagedObject<Json> salvage;
    if (text.size() > limits.maxBytes) text = text.substr(0, limits.maxBytes);
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text[start] != '{') return salvage;
    salvage.members = json_detail::wholeMembersOf<Json>(text, limits);
    // A text cut inside a string ends the string if it is closed; a cut escape or character is trimmed off first.
    constexpr std::size_t kLongestPiece = 6;
    for (std::size_t trimmed = 0; trimmed <= kLongestPiece && trimmed < text.size(); ++trimmed) {
        const std::string closed = std::string(text.substr(0, text.size() - trimmed)) + '"';
        const Json more = json_detail::wholeMembersOf<Json>(closed, limits);
        for (const auto& [key, value] : more.items()) {
            if (value.is_string() && !salvage.members.contains(key)) {
                salvage.cutKey = key;
                salvage.cutText = value.template get<std::string>();
                return salvage;
            }
        }
    }
    return salvage;
}

}  // namespace engine
