/*
 * Reads the width and height of an SVG from the text of its root's opening tag, without parsing
 * the document. The head of the file is cut down to that tag, each attribute is looked up in it,
 * and its value is accepted only as plain digits. Whatever does not fit at any step ends in no
 * size rather than a guess.
 */
#include "platform/render/svg_size.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

namespace engine::render {
namespace {

/// The first bytes of an SVG file hold its size, when its root element gives it.
constexpr std::streamsize kHeadBytes = 1024;

// std::isspace is undefined for negative values, which a plain char can have for bytes beyond
// ASCII.
bool isSpace(char character) {
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

/// The value of the attribute in the root's opening tag, quotes removed; none when it is missing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Not the end of a longer name, such as a stroke's width.
        if (at == 0 || !isSpace(tag[at - 1])) continue;
        std::size_t next = at + name.size();
        while (next < tag.size() && isSpace(tag[next])) ++next;
        // The name was only the start of a longer one, or stands without a value, so the search
        // goes on.
        if (next >= tag.size() || tag[next] != '=') continue;
        ++next;
        while (next < tag.size() && isSpace(tag[next])) ++next;
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\'')) return std::nullopt;
        // Only the kind of quote that opened the value closes it.
        const std::size_t end = tag.find(tag[next], next + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(next + 1, end - next - 1);
    }
    return std::nullopt;
}

// Takes "640", but not "640px", "50%", "12.5" or "+3".
std::optional<float> wholePixels(std::optional<std::string_view> value) {
    if (!value || value->empty() || !std::ranges::all_of(*value, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int pixels = 0;
    // Digits too many for an int fail in from_chars, and a size of zero counts as none.
    if (std::from_chars(value->data(), value->data() + value->size(), pixels).ec != std::errc{} || pixels <= 0)
        return std::nullopt;
    return static_cast<float>(pixels);
}

}  // namespace

std::optional<Vec2> plainSvgSize(std::string_view head) {
    // Skips longer names that begin the same way, and a bare "<svg>", which has no attributes to
    // read.
    std::size_t start = head.find("<svg");
    while (start != std::string_view::npos && (start + 4 >= head.size() || !isSpace(head[start + 4])))
        start = head.find("<svg", start + 1);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = head.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    // Starts with the space after "<svg", since attribute() accepts a name only after a space.
    const std::string_view tag = head.substr(start + 4, end - start - 4);
    const std::optional<float> width = wholePixels(attribute(tag, "width"));
    const std::optional<float> height = wholePixels(attribute(tag, "height"));
    if (!width || !height) return std::nullopt;
    return Vec2{*width, *height};
}

std::optional<Vec2> plainSvgFileSize(const std::string& file) {
    std::string head(kHeadBytes, '\0');
    // A file shorter than the head fails the read, yet gcount still tells how much came. A file
    // that cannot be opened gives 0, so an empty head and no size.
    head.resize(std::ifstream(file, std::ios::binary).read(head.data(), kHeadBytes).gcount());
    return plainSvgSize(std::string_view(head));
}

}  // namespace engine::render
