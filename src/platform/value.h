#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

/// Thrown for a mistake in an asset; whoever reads the asset adds the file and the line.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A value written in an asset: a text, or one to four numbers. Asking for the wrong kind throws AssetError.
struct Value {
    std::array<float, 4> numbers{};
    /// 0 for a text.
    int count = 0;
    std::string text;

    static Value of(float number) { return {{number}, 1}; }
    static Value of(std::string text) { return {{}, 0, std::move(text)}; }

    bool isText() const { return count == 0; }
    /// False for 0, the empty text and the word "false".
    bool asBool() const;
    float asFloat() const;
    int asInt() const;
    /// One number stands for all of them.
    Vec2 asVec2() const;
    Vec3 asVec3() const;
    Color asColor() const;
    /// Numbers are written out.
    std::string asText() const;
    /// The pieces of the text between commas.
    std::vector<std::string> asList() const;
};

}  // namespace engine
