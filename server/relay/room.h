#pragma once

#include <cstdint>

#include "platform/rooms.h"

namespace server {

using ClientID = std::size_t;
/// Milliseconds on a clock that never goes back.
using Millis = std::int64_t;

/// The longest room name, and the longest key or text of a property that the lobby shows; longer properties are left
/// out of the room list, so that a list of many rooms still fits in a packet.
constexpr std::size_t kMaxListedText = 64;

/// Who is in one room, who leads it, and how long it lasts.
class Room {
public:
    struct Member {
        ClientID client;
        engine::NetPlayer player;
        std::string userID;
    };

    Room(std::string name, engine::RoomOptions options);

    const std::string& name() const { return name_; }
    bool isVisible() const { return options_.isVisible; }
    const std::vector<Member>& members() const { return members_; }
    /// The player who has been here longest; -1 in an empty room.
    int master() const;
    const engine::RoomProperties& properties() const { return options_.properties; }
    void setProperties(engine::RoomProperties properties) { options_.properties = std::move(properties); }
    /// What the lobby shows: the name, the places taken and the listed properties that are short enough.
    engine::RoomInfo listing() const;

    bool admits(const std::string& userID) const;
    engine::NetPlayer add(ClientID client, const std::string& userID, const std::string& nickName);
    void remove(ClientID client, Millis now);

    /// Frees the places kept for players who did not come back; true when there were any.
    bool releasePlaces(Millis now);
    bool hasExpired(Millis now) const;

private:
    struct KeptPlace {
        std::string userID;
        int actorNumber;
        Millis until;
    };

    int takenPlaces() const;

    std::string name_;
    engine::RoomOptions options_;
    std::vector<Member> members_;
    std::vector<KeptPlace> keptPlaces_;
    int lastActorNumber_ = 0;
    Millis lastLeaveTime_ = 0;
};

}  // namespace server
