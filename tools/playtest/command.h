#pragma once

#include <functional>
#include <map>
#include <string>

namespace CLI {
class App;
}

/// What a run reports on its last line.
struct Report {
    /// "clear", "lost" or "stuck" for a run that plays; "ok" or "failed" for the others.
    std::string outcome = "failed";
    bool reachedGoal = false;
    int continues = 0;
    /// Further keys of the line, each with its value as JSON text.
    std::map<std::string, std::string> details;
};

/// Declares a command's arguments and gives back what runs it once they are parsed.
using Command = std::function<Report()>(CLI::App& arguments);
