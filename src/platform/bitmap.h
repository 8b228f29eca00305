#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

/// Red, green, blue and alpha bytes, row by row from the top.
struct Bitmap {
    static constexpr int kChannels = 4;

    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;

    Bitmap() = default;
    Bitmap(int columns, int rows) : width(columns), height(rows), bytes(std::size_t{kChannels} * columns * rows) {}

    std::uint8_t* at(int x, int y) { return &bytes[offsetOf(x, y)]; }
    const std::uint8_t* at(int x, int y) const { return &bytes[offsetOf(x, y)]; }
    Color colorAt(int x, int y) const {
        const std::uint8_t* pixel = at(x, y);
        return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
    }

private:
    std::size_t offsetOf(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * kChannels; }
};

/// The last drawn frame; empty when nothing has been drawn.
Bitmap captureScreen();
/// False for an empty bitmap, or when the file cannot be written.
bool savePng(const Bitmap& bitmap, const std::string& path);

}  // namespace engine
