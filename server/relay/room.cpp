/*
 * Keeps the members of one room in order of arrival, along with the places held for players who
 * left. A leaver's place stays taken until it is reclaimed under the same user ID or released
 * after its time. The room reads no clock: the caller passes the time in, asks `admits` before
 * `add`, and erases the room once it has expired.
 */
#include "server/relay/room.h"

#include <algorithm>

#include "platform/network/wire/messages.h"

namespace server {
namespace {

constexpr int kMaxTimeToLiveMs = 10'000;

}  // namespace

Room::Room(std::string name, engine::RoomOptions options) : name_(std::move(name)), options_(std::move(options)) {
    // Out-of-range wishes are pulled to the nearest limit rather than refused: a time of 60000 ms
    // becomes 10000.
    options_.maxPlayers = std::clamp(options_.maxPlayers, 1, engine::wire::kMaxRoomSize);
    options_.playerTtlMs = std::clamp(options_.playerTtlMs, 0, kMaxTimeToLiveMs);
    options_.emptyRoomTtlMs = std::clamp(options_.emptyRoomTtlMs, 0, kMaxTimeToLiveMs);
}

int Room::master() const {
    // Members are appended on joining and erased in place, so the front is the longest present.
    return members_.empty() ? -1 : members_.front().player.actorNumber;
}

int Room::takenPlaces() const {
    return static_cast<int>(members_.size() + keptPlaces_.size());
}

engine::RoomInfo Room::listing() const {
    engine::RoomInfo info{name_, takenPlaces()};
    const auto isShort = [](const engine::RoomProperties::Value& value) {
        const auto* text = std::get_if<std::string>(&value);
        // Values other than text always count as short.
        return !text || text->size() <= kMaxListedText;
    };
    for (const std::string& key : options_.listedKeys) {
        const auto* value = properties().find(key);
        if (value && key.size() <= kMaxListedText && isShort(*value)) info.properties.set(key, *value);
    }
    return info;
}

bool Room::admits(const std::string& userID) const {
    // A returning player gets in even when the room is full or closed, because the kept place is
    // already counted.
    if (std::ranges::count(keptPlaces_, userID, &KeptPlace::userID) > 0) return true;
    return options_.isOpen && takenPlaces() < options_.maxPlayers;
}

engine::NetPlayer Room::add(ClientID client, const std::string& userID, const std::string& nickName) {
    engine::NetPlayer player{.nickName = nickName};
    const auto kept = std::ranges::find(keptPlaces_, userID, &KeptPlace::userID);
    if (kept == keptPlaces_.end()) {
        // Numbers are not reused for others: if player 2 leaves for good, the next newcomer after
        // player 3 is 4.
        player.actorNumber = ++lastActorNumber_;
    } else {
        player.actorNumber = kept->actorNumber;
        keptPlaces_.erase(kept);
    }
    // A returning player keeps the old number but joins at the back, so a former master does not
    // regain the lead from those who stayed.
    members_.push_back({client, player, userID});
    return player;
}

void Room::remove(ClientID client, Millis now) {
    const auto member = std::ranges::find(members_, client, &Member::client);
    if (member == members_.end()) return;
    if (options_.playerTtlMs > 0) {
        keptPlaces_.push_back({member->userID, member->player.actorNumber, now + options_.playerTtlMs});
    }
    members_.erase(member);
    lastLeaveTime_ = now;
}

bool Room::releasePlaces(Millis now) {
    return std::erase_if(keptPlaces_, [now](const KeptPlace& place) { return place.until <= now; }) > 0;
}

bool Room::hasExpired(Millis now) const {
    // If the last member leaves at 5000 with a time of 2000, the room expires at 7000. Kept places
    // do not prolong it.
    return members_.empty() && now >= lastLeaveTime_ + options_.emptyRoomTtlMs;
}

}  // namespace server
