/*
 * Turns numbers and text into bytes and back, lowest byte first, whatever the byte order of the
 * machine.
 */
#include "platform/network/wire/bytes.h"

#include <bit>

namespace engine::wire {

void Writer::putUnsigned(std::uint32_t value, int width) {
    // With a width of 2, 258 becomes the bytes 2 and 1.
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<char>(value >> (8 * i)));
}

void Writer::putText(std::string_view text, int lengthWidth) {
    // Text too long for its length field is cut, at 255 bytes for a width of 1. The shift needs a
    // width below 4.
    text = text.substr(0, (1u << (8 * lengthWidth)) - 1);
    putUnsigned(static_cast<std::uint32_t>(text.size()), lengthWidth);
    bytes_ += text;
}

void Writer::put(float value) {
    putUnsigned(std::bit_cast<std::uint32_t>(value), 4);
}

std::string_view Reader::take(std::size_t count) {
    if (count > rest_.size()) failed_ = true;
    if (failed_) return {};
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
}

std::uint32_t Reader::getUnsigned(int width) {
    std::uint32_t value = 0;
    int shift = 0;
    // Unsigned, so that bytes from 128 up are not sign-extended; after a fault take() is empty and
    // the result 0.
    for (const unsigned char byte : take(width)) {
        value |= std::uint32_t{byte} << shift;
        shift += 8;
    }
    return value;
}

void Reader::get(bool& value) {
    const std::uint32_t byte = getUnsigned(1);
    if (byte > 1) failed_ = true;
    value = byte == 1;
}

void Reader::get(float& value) {
    value = std::bit_cast<float>(getUnsigned(4));
}

}  // namespace engine::wire
