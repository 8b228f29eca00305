#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/engine.h"
#include "online/fighter_list.h"
#include "platform/network.h"

/// The game's side of the network: regions, the lobby's room list, seats, and what a lost connection leads to.
/// The connection itself (nick name, actor number, master flag, state) is `engine::network()`.
class TandorMenu : public Component, private engine::NetworkListener {
public:
    /// The "map" of a room that the lobby does not list: its host is choosing a stage or watching a cut-scene.
    static constexpr const char* kChoosingMap = "choosing";
    /// An unlisted room property: the number of players that the running stage is tuned for.
    static constexpr const char* kTunedPlayersKey = "tunedFor";
    static constexpr int kRoomSize = 4;

    static inline Ref<TandorMenu> tandorMenu;
    /// A region switch is under way, so the next disconnection is expected.
    static inline bool switchServer = false;

    std::string roomName = "myRoom";
    std::string roomMap = "myMap";
    int roomMinRating = -1;
    int roomGameMode = -1;
    int roomMaxPlayer = 4;
    /// The room's players by ascending actor number; the index is the seat.
    static inline std::vector<engine::NetPlayer> playerList;
    /// A stage clear came while this client waited in the room for the game status, and the room has named no other
    /// map since, so a status that follows describes a stage that is over.
    static inline bool missedStageClear = false;
    /// The master's own clear came meanwhile: the status follows it, and so the clears that the others declare of the
    /// same stage, which follow the master's, are no clear missed.
    static inline bool heardMasterClear = false;
    /// Where a clear that ends only a zone was missed that way: the newcomer goes through it in the zone holding this
    /// point, once its fight has begun.
    static inline std::optional<Vec3> owedZoneClearAt;
    /// What each of them last said it plays, by object id.
    static inline std::map<std::string, ListedFighter> announcedFighters;
    /// The players who have not yet announced their fighters since the stage restarted here: whatever they say of the
    /// stage meanwhile, they said of the attempt before.
    static inline std::set<std::string> playersBeforeRestart;
    bool connectFailed = false;
    /// One slot per room of the lobby; those of unlisted rooms stay empty at the end.
    std::vector<Ref<Object>> buttonList;
    /// The rooms behind the filled slots of `buttonList`, as the last list described them.
    std::vector<engine::RoomInfo> listedRooms;
    /// The nick of whoever made the room that this player chose last.
    std::string joiningHost;

    static TandorMenu* getInstance() { return tandorMenu; }

    // These are static so that callers need not ask whether the component exists.
    static void Disconnect();
    /// 0 offline; -1 when the player is not in the room.
    static int mySeatID();
    static int getSeatID(const std::string& objectID);
    static void sortPlayerList();
    static void setMapName(const std::string& mapName);
    /// A newcomer who hears another peer's clear before the game status takes the status for one from before it, so
    /// a status that waits for the least gap between two goes before this master client takes such a clear.
    static void tellStatusBeforeClear();
    /// Takes a newcomer through the zone's clear that it missed (see `owedZoneClearAt`) on the first step it can.
    static void catchUpWithZoneClear();

    void setMinRating(int rating);
    void setMaxPlayer(int count);
    void setGameMode(int mode);

    void StartLobby();
    void newGame();
    void joinRoom(const engine::RoomInfo& room);
    void back();
    void connectUS() { switchRegion(0); }
    void connectHK() { switchRegion(1); }
    void connectJP() { switchRegion(2); }
    void connectUK() { switchRegion(3); }

    void checkPlayerName();
    void rename();
    void renameComplete();

    int getScrollButtonID() const;
    void removeAllRoomButton();
    Object* addRoomButton(const std::string& btnName, const engine::RoomInfo& room, int gameMode);
    void updateCountryIcon(Object* button, bool isDim);
    void setStatus(const std::string& text);

    /// The last failure to create or join a room; the status line shows it for four seconds.
    const std::string& ErrorDialog() const { return errorDialog; }
    void setErrorDialog(std::string text);

    void onCreate() override;
    void onStep() override;
    void onFrame() override;
    void onDestroy() override;

private:
    std::string errorDialog;
    double timeToClearDialog = 0;
    /// Whether the room list follows a controller's focus.
    bool isScrollEnabled = true;
    /// A newcomer may be waiting for this master client's game status.
    bool isStatusDue = false;
    /// Frames since this client last told the game status, counted up to the least gap between two.
    int framesSinceStatus = kStatusGapFrames;
    static constexpr int kStatusGapFrames = 30;

    engine::Routine doStartLobby();
    void switchRegion(int regionID);
    /// Unless `canWait` is false, the least gap between two statuses holds it back.
    void sendStatusWhenDue(bool canWait = true);
    void showFailure(std::string text);
    std::string joiningStatus() const;

    void onConnected() override;
    void onConnectFailed(engine::ConnectFailure failure) override;
    void onDisconnected() override;
    void onRoomList() override;
    void onRoomCreated() override;
    void onRoomJoined() override;
    void onCreateRoomFailed() override;
    void onJoinRoomFailed() override;
    void onJoinRandomRoomFailed() override;
    void onPlayerJoined(const engine::NetPlayer& player) override;
    void onPlayerLeft(const engine::NetPlayer& player) override;
    void onMasterChanged() override;
    void onRoomPropertiesChanged() override;
    void onRemoteCall(int sender, const engine::RemoteCall& call) override;
};
