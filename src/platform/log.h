#pragma once

#include <string_view>

namespace engine {

/// Diagnostics for developers; writes nothing once switched off.
void log(std::string_view line);
void setLogEnabled(bool enabled);

/// Something the user should know about (a failed write, a broken file). Always goes to stderr.
void report(std::string_view line);

}  // namespace engine
