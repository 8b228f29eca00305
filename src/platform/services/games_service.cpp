/*
 * Acts as a games service on local files: snapshots live in the profile folder, and results go to
 * the listener. The requests only queue work with deliverLater; the sign-in check, the file access
 * and the answer come when that work runs. So the listener and signedIn count as they are then,
 * not as they were when the request was made.
 */
#include "platform/games_service.h"

#include <algorithm>
#include <cctype>

#include "platform/paths.h"
#include "platform/services/files.h"
#include "platform/services/service_state.h"
#include "platform/settings.h"

namespace engine {
namespace {

GamesServiceListener listener;
bool signedIn = false;

template <class Callback, class... Arguments>
void tell(const Callback& callback, const Arguments&... arguments) {
    if (callback) callback(arguments...);
}

/// A snapshot is two files: its data in NAME.bin, and its description in NAME.txt.
std::filesystem::path snapshotFile(const std::string& name, const char* extension) {
    if (!signedIn) throw std::runtime_error("not signed in");
    // With letters and digits only, a name cannot hold a slash or dots and so stays in the folder.
    // The unsigned char matters, as isalnum is undefined for most negative values.
    if (name.empty() || !std::ranges::all_of(name, [](unsigned char letter) { return std::isalnum(letter); })) {
        throw std::runtime_error("a snapshot's name is letters and digits");
    }
    return std::filesystem::path(profileFolder()) / "snapshots" / (name + extension);
}

void answerLoad(const std::string& name) {
    Snapshot snapshot{.name = name};
    // std::system_error is a std::runtime_error, so failed reads and the refusals of snapshotFile
    // end in the same answer.
    try {
        snapshot.data = readWholeFile(snapshotFile(name, ".bin"));
        // The data is required but the description is not: without its file it stays empty.
        if (const auto file = snapshotFile(name, ".txt"); exists(file)) snapshot.description = readWholeFile(file);
    } catch (const std::runtime_error& fault) {
        return tell(listener.snapshotLoadFailed, fault.what());
    }
    tell(listener.snapshotLoaded, snapshot);
}

void answerSave(const Snapshot& snapshot) {
    try {
        // Data first: if the process dies between the two writes of a new snapshot, answerLoad can
        // still read it.
        replaceFile(snapshotFile(snapshot.name, ".bin"), snapshot.data);
        replaceFile(snapshotFile(snapshot.name, ".txt"), snapshot.description);
    } catch (const std::runtime_error& fault) {
        return tell(listener.snapshotSaveFailed, fault.what());
    }
    tell(listener.snapshotSaved);
}

}  // namespace

void setGamesServiceListener(GamesServiceListener newListener) {
    listener = std::move(newListener);
}

void signInToGamesService() {
    deliverLater([] {
        signedIn = true;
        tell(listener.signedIn, settingText("gamesService.player"));
    });
}

bool isSignedInToGamesService() {
    return signedIn;
}

void loadSnapshot(const std::string& name) {
    // The name is captured by value, as the caller's string may be gone when this runs.
    deliverLater([name] { answerLoad(name); });
}

void saveSnapshot(const Snapshot& snapshot) {
    deliverLater([snapshot] { answerSave(snapshot); });
}

}  // namespace engine
