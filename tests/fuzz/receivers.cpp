// Feeds a running stage any calls from the master and from another player, and lets it play on between them.
#include <fuzzer/FuzzedDataProvider.h>

#include "core/common.h"
#include "director/game_ui.h"
#include "online/remote_calls.h"
#include "platform/network/call_codec.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"

namespace {

// Outside a room the local player and the master are both actor -1.
constexpr int kMaster = -1, kGuest = 2;

/// The letters are the arguments: p the sender's id, o an object's id, s any text, i int, f float, v vector.
struct Shape {
    const char* name;
    const char* arguments;
};

constexpr Shape kShapes[] = {
    {"receiveSpawnPlayer", "psi"},
    {"receiveShowMap", "s"},
    {"receiveScore", "iii"},
    {"receiveGameStatus", "iissvvf"},
    {"receiveGameOver", ""},
    {"receiveStageClear", ""},
    {"receiveDead", "o"},
    {"receiveRemove", "o"},
    {"receiveZone", "vvv"},
    {"receiveGrab", "poosvvfffii"},
    {"receiveTransition", "pss"},
    {"receiveRestartMap", "pv"},
    {"receiveAction", "poivvvfffioii"},
    {"receiveWound", "pofi"},
};

std::string someObjectID(FuzzedDataProvider& input) {
    std::vector<std::string> ids = {"nothing"};
    for (const GameObj& obj : MapManager::objectMap) ids.push_back(obj.objectID);
    return ids[input.ConsumeIntegralInRange<std::size_t>(0, ids.size() - 1)];
}

// Numbers are mostly small, since those get past the checks.

int someInt(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(0, 1300);
}

float someFloat(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeFloatingPoint<float>() : input.ConsumeIntegral<std::int8_t>() / 4.0f;
}

engine::CallArgument someArgument(FuzzedDataProvider& input, char kind, int sender) {
    switch (kind) {
        case 'p': return "p" + std::to_string(sender);
        case 'o': return someObjectID(input);
        case 'i': return someInt(input);
        case 'f': return someFloat(input);
        case 'v': return Vec3{someFloat(input), someFloat(input), someFloat(input)};
        default: return input.ConsumeRandomLengthString(40);
    }
}

std::optional<engine::RemoteCall> someCall(FuzzedDataProvider& input, int sender) {
    if (input.ConsumeBool()) return engine::decodeCall(input.ConsumeRandomLengthString(100));
    const Shape shape = input.PickValueInArray(kShapes);
    engine::RemoteCall call{shape.name};
    for (const char kind : std::string_view(shape.arguments))
        call.arguments.push_back(someArgument(input, kind, sender));
    return call;
}

void enterStage() {
    GameUI::isMulti = true;
    Common::hasGameStatus = false;
    deliverCall(kMaster, {"receiveGameStatus", {1, 1, "p-1_Me_7,p2_Guest_9", "", Vec3{0, 1, 0}, Vec3{}, 0.0f}});
    Common::hasGameStatus = false;
    runFrames();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    launchGame();
    runFrames(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    enterStage();
    while (input.remaining_bytes() > 0) {
        const int sender = input.ConsumeBool() ? kMaster : kGuest;
        if (const auto call = someCall(input, sender)) deliverCall(sender, *call);
        runFrames(input.ConsumeIntegralInRange(0, 7));
    }
    return 0;
}
