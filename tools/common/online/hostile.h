#pragma once

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/network.h"

class Party;

/// A peer that speaks the real protocol but plays by none of the game's rules. It joins the first room that the lobby
/// lists and, whenever it strikes, sends forged, oversized, out-of-order and flooded calls about the other players'
/// fighters, their seats and the room. It never announces a fighter of its own, nor calls what the rules let anyone
/// call (a stage clear, an action about an enemy), so that a fight with it must end as one without it.
class Hostile : private engine::NetworkListener {
public:
    /// The forged values, for looking for them afterwards.
    static constexpr float kForgedHP = 0.5f;
    static constexpr float kForgedX = 12345;
    static constexpr int kForgedDamage = 99999;
    static constexpr const char* kForgedNick = "Mallory";

    explicit Hostile(int relayPort, unsigned seed = 1);
    ~Hostile() override;

    /// Sends and receives; joins a room once the lobby lists one.
    void pump();
    bool isInRoom() const { return client_.inRoom(); }

    /// One round of every kind of attack on the fighters of `victims` (object ids such as "p1") and on their seats.
    void strike(const std::vector<std::string>& victims);
    /// Hundreds of calls at once.
    void flood();

    int callsSent() const { return callsSent_; }
    int reconnections() const { return reconnections_; }
    /// The object ids it has had in rooms.
    const std::vector<std::string>& ids() const { return ids_; }

private:
    void send(const engine::RemoteCall& call);
    std::string ownID() const;

    std::string address_;
    engine::NetworkClient client_;
    std::mt19937 random_;
    std::vector<std::string> ids_;
    int callsSent_ = 0, serial_ = 0, reconnections_ = 0;
};

/// Lets a hostile peer loose on the room of a party's fight, beat by beat, and throws std::runtime_error as soon as a
/// client shows something that it forged about another player, or leaves the fight.
class Onslaught {
public:
    explicit Onslaught(Party& party);
    ~Onslaught();

    const Hostile& hostile() const { return hostile_; }

private:
    void onBeat();
    void inspect(const std::string& client, const struct Sight& sight);

    Party& party_;
    Hostile hostile_;
    std::function<void()> judge_;
    std::vector<std::string> victims_;
    /// Each client's seat when it was first seen fighting.
    std::map<std::string, int> seats_;
    int beats_ = 0;
};
