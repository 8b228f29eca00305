#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "saves/game_save.h"

/// A record as one message of the binary format [MS-NRBF]. Other programs read and write it, so the form is fixed.
namespace record_format {

std::string write(const GameSave& record);
/// Builds nothing but a GameSave. Throws std::runtime_error, saying what is wrong.
GameSave read(std::string_view bytes);

// What the reader and the writer share.

enum class Tag : std::uint8_t {
    Header = 0,
    SystemClass = 4,
    Class = 5,
    String = 6,
    Reference = 9,
    Null = 10,
    End = 11,
    Library = 12,
    FewNulls = 13,
    ManyNulls = 14,
    PrimitiveArray = 15,
    StringArray = 17,
};

enum class Primitive : std::uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

template <class Value>
constexpr Primitive kPrimitiveOf = std::is_same_v<Value, bool>  ? Primitive::Boolean
                                   : std::is_same_v<Value, int> ? Primitive::Int32
                                                                : Primitive::Single;

constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;

/// The class name, member names and member types of the record, and of its roster list, as they stand in a message.
std::string recordDescription();
std::string listDescription();

}  // namespace record_format
