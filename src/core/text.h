#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The pieces between separators, empty ones included: "" gives one empty piece.
std::vector<std::string> splitText(std::string_view text, char separator);
/// Changes the letters a to z and, in UTF-8, the accented ones of Latin-1.
std::string upperCase(std::string_view text);
