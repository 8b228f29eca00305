#pragma once

#include <string>

#include "tools/playtest/command.h"

/// Performs every move of one fighter, or of "all", and prints what each did.
/// With a `shotFolder`, each move leaves a picture of its first hit.
Report playMoves(const std::string& fighter, const std::string& shotFolder);
