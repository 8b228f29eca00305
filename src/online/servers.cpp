/*
 * Turns the settings and the saved region into server addresses, and works out which of them are
 * on this machine. `loopbackPort` is the shared test: its "0" bears both on whether play needs a
 * network and on which ports the local server is given.
 */
#include "online/servers.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/settings.h"
#include "saves/game_save.h"

namespace {

/// "0" when the address is not on this machine.
std::string loopbackPort(const std::string& address) {
    for (const std::string_view prefix : {"127.0.0.1:", "localhost:"}) {
        if (address.starts_with(prefix)) return address.substr(prefix.size());
    }
    return "0";
}

}  // namespace

const Region& chosenRegion() {
    // As an unsigned number a negative id becomes huge, so -1 and 4 alike fall back to the first
    // region.
    const std::size_t regionID = GameSave::instance().regionID;
    return kRegions[regionID < kRegions.size() ? regionID : 0];
}

std::string relayAddress(const Region& region) {
    return engine::settingText(std::string("servers.regions.") + region.code);
}

bool isInternetReachable() {
    const auto isLocal = [](const Region& region) { return loopbackPort(relayAddress(region)) != "0"; };
    return std::ranges::any_of(kRegions, isLocal) || engine::hasNetwork();
}

TransferServer transferServer() {
    // The scheme is part of the address, so that naming another host cannot inherit the plain "http" of loopback.
    const std::string address = engine::settingText("servers.transfer");
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) return {"https", address};
    // Skips the three characters of "://". The host must be bare of its scheme for `loopbackPort`
    // to match a prefix.
    return {address.substr(0, schemeEnd), address.substr(schemeEnd + 3)};
}

std::string localServerFlags() {
    std::string relayPort = "0";
    for (const Region& region : kRegions) {
        if (relayPort == "0") relayPort = loopbackPort(relayAddress(region));
    }
    const std::string httpPort = loopbackPort(transferServer().host);
    // One loopback side is enough: a relay on port 5055 with a remote transfer host gives
    // "--relay-port 5055 --http-port 0".
    if (relayPort == "0" && httpPort == "0") return "";
    return "--relay-port " + relayPort + " --http-port " + httpPort;
}
