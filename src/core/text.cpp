/*
 * Splits text and raises its case, byte by byte.
 */
#include "core/text.h"

std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    for (char letter : text) {
        if (letter == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += letter;
        }
    }
    return pieces;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    unsigned char previous = 0;
    for (char& letter : upper) {
        const unsigned char code = letter;
        // In UTF-8 é is c3 a9 and É is c3 89, 32 apart as in ASCII; c3 b7 is the division sign,
        // and ÿ, c3 bf, has its capital elsewhere.
        const bool isAccented = previous == 0xc3 && code >= 0xa0 && code <= 0xbe && code != 0xb7;
        if (isAccented || (code >= 'a' && code <= 'z')) letter -= 'a' - 'A';
        previous = code;
    }
    return upper;
}
