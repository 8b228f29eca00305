/*
 * Opens the game's fonts through SDL_ttf and answers how wide and in which face a character is
 * drawn. Looking a font up by name opens whatever is not open yet, so no earlier call is needed.
 * Opening records the path found, which later serves to open a second face, and measures the
 * capitals, to which the fallback faces are then scaled. Choices of face and advances are cached
 * in the font as they are first asked for.
 */
#include "platform/render/fonts.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "platform/assets.h"

namespace engine {
namespace {

// `file` is relative to a folder of `kFontFolders`; `package` goes into the message shown when the
// file is in none of them.
struct FontFile {
    std::string_view name, file, package;
};

constexpr FontFile kFontFiles[] = {
    {"heading", "league-spartan/LeagueSpartan-Black.otf", "fonts-league-spartan"},
    {"body", "league-spartan/LeagueSpartan-SemiBold.otf", "fonts-league-spartan"},
    {"speech", "comic-neue/ComicNeue-Bold.otf", "fonts-comic-neue"},
};
constexpr std::string_view kHeadingAlias = "Boulder Regular";
constexpr std::string_view kFontFolders[] = {"/usr/share/fonts/opentype/", "/usr/local/share/fonts/"};
/// Tried in order for what the game's own fonts lack, so that any nick name can be read. Each is optional.
constexpr std::string_view kFallbackFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};
// `openFallbacks` uses an index into the list as an index into `fallbacks`.
static_assert(std::size(kFallbackFiles) == std::tuple_size_v<decltype(Font::fallbacks)>);

Font fonts[std::size(kFontFiles)];
/// Where each was found.
std::string paths[std::size(kFontFiles)];

// Pixels from the baseline to the top of an H; stays 0 when the face gives no metrics for it.
int capitalTop(TTF_Font* face) {
    int top = 0;
    TTF_GlyphMetrics32(face, 'H', nullptr, nullptr, nullptr, &top, nullptr);
    return top;
}

TTF_Font* openFace(const std::string& path, int size = Font::kPixelsPerEm) {
    TTF_Font* face = TTF_OpenFont(path.c_str(), size);
    if (face) TTF_SetFontHinting(face, TTF_HINTING_NONE);
    return face;
}

/// Opened at the size at which its capitals stand as tall as the font's own.
void openFallbacks(Font& font) {
    for (std::size_t i = 0; i < std::size(kFallbackFiles); ++i) {
        const std::string path(kFallbackFiles[i]);
        TTF_Font* probe = TTF_OpenFont(path.c_str(), Font::kPixelsPerEm);
        if (!probe) continue;
        const int top = capitalTop(probe);
        TTF_CloseFont(probe);
        // With capitals of 0.7 em the font's own stand 89.6 pixels tall. A fallback whose H
        // reaches 96 gets a scale of 0.933 and is opened at 119 instead of 128.
        const float scale = top > 0 ? font.capitalHeight * Font::kPixelsPerEm / static_cast<float>(top) : 1;
        if (TTF_Font* face = openFace(path, static_cast<int>(std::lround(Font::kPixelsPerEm * scale))))
            font.fallbacks[i] = face;
    }
}

void open(Font& font, const FontFile& source, std::string& path) {
    for (const std::string_view folder : kFontFolders) {
        // Checked before `path` is overwritten, so that it keeps the folder in which the face was
        // found.
        if (font.face) break;
        path = std::string(folder).append(source.file);
        font.face = openFace(path);
    }
    if (!font.face)
        throw std::runtime_error("The font " + std::string(source.file) + " is missing: install the package " +
                                 std::string(source.package) + ".");
    // Must come before the fallbacks, whose size is derived from it.
    font.capitalHeight = static_cast<float>(capitalTop(font.face)) / Font::kPixelsPerEm;
    openFallbacks(font);
}

/// Between two bars, so that the ink that hangs over at either end does not count.
int framedWidth(TTF_Font* face, char32_t first, char32_t second) {
    // Room for two bars, two characters and the closing zero, which the initialiser has already
    // put there.
    Uint16 text[5] = {'|'};
    int length = 1;
    for (const char32_t character : {first, second, U'|'})
        if (character != 0) text[length++] = static_cast<Uint16>(character);
    int width = 0;
    TTF_SizeUNICODE(face, text, &width, nullptr);
    return width;
}

}  // namespace

char32_t Font::drawable(char32_t character) const {
    if (character < ' ') return ' ';
    // Past the basic plane the widths, measured in UTF-16 units, would be wrong.
    return character < 0x7f || (character < 0xfe00 && faceFor(character)) ? character : '?';
}

// A null answer is cached too, so a character that no face has is searched for once. Plain ASCII
// skips the cache and is taken to be in the font's own face.
TTF_Font* Font::faceFor(char32_t character) const {
    if (character < 0x7f) return face;
    const auto [entry, isNew] = faces_.try_emplace(character, nullptr);
    if (isNew) {
        if (TTF_GlyphIsProvided32(face, character)) entry->second = face;
        for (TTF_Font* fallback : fallbacks)
            if (!entry->second && fallback && TTF_GlyphIsProvided32(fallback, character)) entry->second = fallback;
    }
    return entry->second;
}

float Font::advance(char32_t character, char32_t next) const {
    TTF_Font* own = faceFor(character);
    if (!own) return 0;
    // An f would be measured as part of a ligature that is never drawn, and there is no kerning across faces.
    if (character == 'f' || (next != 0 && faceFor(next) != own)) next = 0;
    // The character fills the key's upper half and `next` the lower. `next` is cleared before
    // this, so all pairs without kerning share one entry.
    const auto [entry, isNew] = advances_.try_emplace(std::uint64_t{character} << 32 | next);
    if (isNew)
        entry->second =
            static_cast<float>(framedWidth(own, character, next) - framedWidth(own, next, 0)) / kPixelsPerEm;
    return entry->second;
}

const Font* findFont(std::string_view name) {
    render::openFonts();
    if (name == kHeadingAlias) return &fonts[0];
    for (std::size_t i = 0; i < std::size(fonts); ++i)
        if (kFontFiles[i].name == name) return &fonts[i];
    recordMissingAsset("font", name);
    return nullptr;
}

// Can be called again at little cost: fonts that have a face are skipped, and after a throw the
// next call goes on with those still closed.
void render::openFonts() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("Cannot read fonts: ") + TTF_GetError());
    for (std::size_t i = 0; i < std::size(fonts); ++i)
        if (!fonts[i].face) open(fonts[i], kFontFiles[i], paths[i]);
}

std::span<const Font> render::allFonts() {
    return fonts;
}

TTF_Font* render::openAnotherFace(const Font& font) {
    // The position in `fonts` picks the path, so the argument has to be the array's own element
    // and not a copy.
    const std::ptrdiff_t index = &font - fonts;
    return index >= 0 && index < std::ssize(fonts) && font.face ? openFace(paths[index]) : nullptr;
}

const Font& render::fontOrDefault(const Font* font) {
    return font ? *font : *findFont("heading");
}

std::u32string render::decodeUtf8(std::string_view text) {
    std::u32string characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // The leading ones give the sequence's length: 0 for ASCII, 1 for a stray continuation
        // byte, 2 to 4 for a longer character. For C3 A9 it is 2, the mask 0x1f leaves 3, and 3 <<
        // 6 | 0x29 makes U+00E9.
        const int length = std::countl_one(lead);
        char32_t character = lead & (0x7f >> length);
        int missing = length == 0 ? 0 : length - 1;
        // A byte that does not continue the sequence is left unread and starts the next character,
        // so a broken sequence costs one question mark and swallows nothing after it.
        for (; missing > 0 && i < text.size() && (text[i] & 0xc0) == 0x80; --missing)
            character = character << 6 | (text[i++] & 0x3f);
        characters.push_back(missing > 0 || length == 1 || length > 4 ? U'?' : character);
    }
    return characters;
}

}  // namespace engine
