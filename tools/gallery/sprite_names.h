#pragma once

#include <string>
#include <vector>

/// Of every SVG file and picture, in order. A family of pictures counts with the members that some template gives it.
std::vector<std::string> spriteNames();
