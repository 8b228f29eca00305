#pragma once

#include <optional>

#include "platform/network.h"

// A remote call as the payload that the relay passes on unread.
namespace engine {

std::string encodeCall(const RemoteCall& call);
std::optional<RemoteCall> decodeCall(std::string_view payload);

}  // namespace engine
