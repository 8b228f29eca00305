#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/network.h"

/// Runs `work` (if any) and pumps every living `NetPeer` until `done`; false after 15 seconds of real time.
bool waitUntil(const std::function<bool()>& done, const std::function<void()>& work = {});

std::string loopbackAddress(int port);

/// A real client of a real relay that writes down what it is told.
class NetPeer : public engine::NetworkClient, private engine::NetworkListener {
public:
    struct ReceivedCall {
        int sender;
        engine::RemoteCall call;
    };

    /// Returns once it is in the lobby or has failed to get there.
    NetPeer(int port, const std::string& nick, const std::string& region = "us", const std::string& version = "1.0");
    ~NetPeer() override;

    /// Both wait for the answer and say whether they got in.
    bool create(const std::string& room, const engine::RoomOptions& options = {});
    bool join(const std::string& room);

    bool hears(const std::string& event);
    /// The calls of that name from other players.
    std::vector<engine::RemoteCall> callsNamed(const std::string& name) const;

    /// Lines such as "connected", "joined 2", "left 1", "call ping from 2".
    std::vector<std::string> events;
    std::vector<ReceivedCall> calls;

private:
    bool awaitAnswer();

    void onConnected() override { events.push_back("connected"); }
    void onConnectFailed(engine::ConnectFailure) override { events.push_back("connect failed"); }
    void onDisconnected() override { events.push_back("disconnected"); }
    void onRoomCreated() override { events.push_back("created"); }
    void onRoomJoined() override { events.push_back("in room"); }
    void onCreateRoomFailed() override { events.push_back("create failed"); }
    void onJoinRoomFailed() override { events.push_back("join failed"); }
    void onJoinRandomRoomFailed() override { events.push_back("random failed"); }
    void onMasterChanged() override { events.push_back("master " + std::to_string(masterActorNumber())); }
    void onRoomPropertiesChanged() override { events.push_back("properties"); }
    void onPlayerJoined(const engine::NetPlayer& player) override;
    void onPlayerLeft(const engine::NetPlayer& player) override;
    void onRemoteCall(int sender, const engine::RemoteCall& call) override;
};
