#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math.h"
#include "platform/rooms.h"

namespace engine {

enum class NetState { Disconnected, Connecting, InLobby, Joining, InRoom, Disconnecting };

/// An English phrase that doubles as a localisation term, such as "Joining".
std::string_view stateName(NetState state);

/// One argument of a remote call; `std::monostate` is the null string.
using CallArgument = std::variant<std::monostate, int, float, std::string, Vec3>;

struct RemoteCall {
    std::string name;
    std::vector<CallArgument> arguments;
};

/// Everything arrives from `NetworkClient::pump`, except the sender's own copy of a call.
class NetworkListener {
public:
    virtual ~NetworkListener() = default;

    virtual void onConnected() {}
    /// No `onDisconnected` follows.
    virtual void onConnectFailed(ConnectFailure) {}
    virtual void onDisconnected() {}
    virtual void onRoomList() {}
    /// `onRoomJoined` follows.
    virtual void onRoomCreated() {}
    virtual void onRoomJoined() {}
    virtual void onCreateRoomFailed() {}
    virtual void onJoinRoomFailed() {}
    virtual void onJoinRandomRoomFailed() {}
    virtual void onPlayerJoined(const NetPlayer&) {}
    virtual void onPlayerLeft(const NetPlayer&) {}
    /// Comes after the old master's `onPlayerLeft`.
    virtual void onMasterChanged() {}
    virtual void onRoomPropertiesChanged() {}
    /// The relay vouches for `sender`, an actor number.
    virtual void onRemoteCall(int /*sender*/, const RemoteCall&) {}
};

/// A connection to a room relay. Nothing here blocks.
class NetworkClient {
public:
    NetworkClient();
    ~NetworkClient();

    void setListener(NetworkListener* listener);
    /// Sends what is queued and delivers what has arrived.
    void pump();

    /// Joins the lobby of `lobby.region` at "host:port". Ignored unless the state is `Disconnected`.
    void connect(const std::string& address, const LobbyTicket& lobby);
    /// Does nothing, and reports nothing, when the state is `Disconnected` already.
    void disconnect();
    NetState state() const;
    /// True in the lobby, on the way into a room and in a room.
    bool isConnected() const;

    const std::string& nickName() const;
    /// The others learn the name when this player enters a room.
    void setNickName(std::string name);

    /// The lobby's rooms, oldest first.
    const std::vector<RoomInfo>& roomList() const;
    /// These three are ignored outside the lobby.
    void createRoom(const std::string& name, const RoomOptions& options);
    void joinRoom(const std::string& name);
    void joinRandomRoom();

    bool inRoom() const { return state() == NetState::InRoom; }
    /// -1 outside a room.
    int actorNumber() const;
    int masterActorNumber() const;
    /// False outside a room.
    bool isMasterClient() const;
    /// Everyone in the room, this player included.
    const std::vector<NetPlayer>& players() const;
    const RoomProperties& roomProperties() const;
    /// Only the master client may; anyone else's attempt changes nothing.
    void setRoomProperties(const RoomProperties& properties);

    /// Calls everyone in the room, in order. The listener gets its own copy before this returns.
    void callAll(const RemoteCall& call);

private:
    class Session;
    std::unique_ptr<Session> session_;
};

/// The game's one connection.
NetworkClient& network();
void pumpNetwork();

/// A random GUID in its 36-character form.
std::string newGuid();

}  // namespace engine
