#pragma once

#include <functional>
#include <map>

#include "platform/assets.h"
#include "platform/assets/syntax.h"

namespace engine {

using Definitions = std::map<std::string, const Line*, std::less<>>;

/// Abstract ones included.
const Definitions& definitionsOf(AssetKind kind);
/// Null when there is none, or only an abstract one.
const Line* findDefinition(AssetKind kind, std::string_view name);

// Of several with one name, these take the one whose file lies nearest to the user's. Null when there is none.
const Line* findPiece(std::string_view name, const Line& user);
const Line* findConstant(std::string_view name, const Line& user);

}  // namespace engine
