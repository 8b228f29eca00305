#pragma once

#include <array>
#include <string>

// Where the settings say that the servers are.

struct Region {
    const char* code;
    /// Its button on the lobby canvas.
    const char* button;
};

/// Indexed by `GameSave::regionID`.
inline constexpr std::array<Region, 4> kRegions{{
    {"us", "uiLobby/btnUSA"},
    {"asia", "uiLobby/btnChina"},
    {"jp", "uiLobby/btnJapan"},
    {"eu", "uiLobby/btnUK"},
}};

/// The one that the record prefers.
const Region& chosenRegion();

/// "host:port".
std::string relayAddress(const Region& region);

/// True when the device has a network, or when a relay is on the device itself.
bool isInternetReachable();

struct TransferServer {
    /// "https" unless the address in the settings begins with another.
    std::string protocol;
    /// With its port, if it has one.
    std::string host;
};
TransferServer transferServer();

/// The port flags for a `brawlvane-server` that serves the loopback addresses of the settings; "" when there are none.
std::string localServerFlags();
