#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

/// The command line. A command's row in main.cpp says which of these it takes.
struct Arguments {
    std::vector<std::string> names;
    /// A file or a folder.
    std::string out;
    std::optional<std::array<int, 2>> size;

    std::optional<std::array<float, 3>> at;
    std::optional<float> zoom;
    std::optional<float> pitch;
    std::vector<float> yaws{0};
    std::string clip;
    std::vector<float> times{0};
};

/// Runs with the engine open offscreen and an empty scene. Throws std::runtime_error with a line for the user.
using Command = void(const Arguments& arguments);
