#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// What the game, the network client and the relay all know about rooms.
namespace engine {

enum class ConnectFailure { BadAddress, NoAnswer, Refused };

/// Players meet only those with the same region and game version.
struct LobbyTicket {
    std::string region;
    std::string gameVersion;
    std::string userID;
};

struct NetPlayer {
    int actorNumber = -1;
    std::string nickName;
};

/// A room's custom properties, in insertion order.
struct RoomProperties {
    using Value = std::variant<int, std::string>;
    std::vector<std::pair<std::string, Value>> entries;

    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    /// A missing key, or one of the other type, gives "" or the fallback.
    std::string text(std::string_view key) const;
    int number(std::string_view key, int fallback = 0) const;
};

struct RoomOptions {
    bool isOpen = true;
    bool isVisible = true;
    int maxPlayers = 4;
    /// How long the place of a player who left is kept for the same user id.
    int playerTtlMs = 0;
    int emptyRoomTtlMs = 0;
    RoomProperties properties;
    /// The keys of the properties that the lobby shows.
    std::vector<std::string> listedKeys;
};

/// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    RoomProperties properties;
};

}  // namespace engine
