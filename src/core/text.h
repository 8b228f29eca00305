#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The pieces between separators, empty ones included: "" gives one empty piece.
std::vector<std::string> splitText(std::string_view text, char separator);
/// Changes only the letters a to z.
std::string upperCase(std::string_view text);
