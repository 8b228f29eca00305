#pragma once

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/gui.h"

namespace engine {

/// Its measures are in ems.
struct Font {
    /// The size at which the face is opened.
    static constexpr int kPixelsPerEm = 128;

    TTF_Font* face = nullptr;
    float capitalHeight = 0;
    /// Faces for the scripts that `face` lacks (Greek, Cyrillic, CJK), opened so that their capitals match its own;
    /// null where one is not installed. Kept in place like `face`, for the whole run.
    std::array<TTF_Font*, 2> fallbacks{};

    /// A question mark for a character that no face has.
    char32_t drawable(char32_t character) const;
    /// The face that draws a character: its own, else the first fallback that has it; null when none has.
    TTF_Font* faceFor(char32_t character) const;
    /// From the start of one character to that of the next, with their kerning. `next` is 0 at the end.
    float advance(char32_t character, char32_t next) const;

private:
    mutable std::unordered_map<std::uint64_t, float> advances_;
    mutable std::unordered_map<char32_t, TTF_Font*> faces_;
};

namespace render {

/// Throws std::runtime_error when a font is not installed.
void openFonts();
std::span<const Font> allFonts();
/// A face of the same font and size of its own, for another thread: a face serves one thread at a time. Null when it
/// cannot be opened. The caller closes it with TTF_CloseFont.
TTF_Font* openAnotherFace(const Font& font);
const Font& fontOrDefault(const Font* font);

/// Bytes that are not UTF-8 become question marks.
std::u32string decodeUtf8(std::string_view text);

}  // namespace render
}  // namespace engine
