#pragma once

#include <span>

#include "core/content/item.h"

/// The characters as written down: texts are still terms, and whatever follows from the name is still empty.
std::span<const ItemFields> rosterRows();
