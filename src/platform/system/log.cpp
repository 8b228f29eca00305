/*
 * Writes lines to stderr: those of log can be switched off, those of report cannot.
 */
#include "platform/log.h"

#include <cstdio>

namespace engine {
namespace {
bool logEnabled = true;
}

void log(std::string_view line) {
    // A string_view need not end in a null, so its length is passed.
    if (logEnabled) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogEnabled(bool enabled) {
    logEnabled = enabled;
}

void report(std::string_view line) {
    std::fprintf(stderr, "brawlvane: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace engine
