#include "tools/common/online/sight.h"

#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "online/tandor_menu.h"
#include "platform/assets.h"
#include "platform/json.h"
#include "platform/network.h"
#include "platform/ui.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FighterSight, name, team, hp, maxHP, x, isAsleep, target)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sight, ordersDone, succeeded, steps, state, stateFrame, stageID, wins, deaths, zone,
                                   script, fighters, dead, playerID, isInLobby, isMaster, playersInRoom, seat, damages,
                                   texts, answer, missingAssets)

namespace {

template <class Widget>
void readTexts(Sight& sight) {
    engine::forEachLive<Widget>([&](const Widget& widget) {
        if (widget.object().activeInHierarchy()) sight.texts.emplace(widget.object().name, widget.text);
    });
}

}  // namespace

bool Sight::isAlive(const std::string& id) const {
    const auto found = fighters.find(id);
    return found != fighters.end() && found->second.hp > 0;
}

bool Sight::shows(const std::string& part) const {
    return std::ranges::any_of(texts, [&](const auto& text) { return text.second.find(part) != std::string::npos; });
}

std::string Sight::textOf(const std::string& name) const {
    const auto found = texts.find(name);
    return found == texts.end() ? "" : found->second;
}

Sight lookAround() {
    const engine::NetworkClient& network = engine::network();
    Sight sight{
        .steps = Common::frameCount,
        .state = GameUI::state,
        .stateFrame = GameUI::stateFrame,
        .stageID = GameUI::stageID,
        .wins = GameUI::winCount,
        .deaths = GameUI::myDeath,
        .zone = CameraBound::currentBoundID,
        .script = CameraBound::currentTransition,
        .dead = {MapManager::deadMap.ids().begin(), MapManager::deadMap.ids().end()},
        .playerID = Common::getMyPlayerID(),
        .isInLobby = GameUI::state == GameUI::ST_LOBBY && network.state() == engine::NetState::InLobby,
        .isMaster = network.isMasterClient(),
        .playersInRoom = static_cast<int>(network.players().size()),
        .seat = TandorMenu::mySeatID(),
        .damages = {GameUI::playerDamage.begin(), GameUI::playerDamage.end()},
        .missingAssets = engine::missingAssets(),
    };
    for (const GameObj& obj : MapManager::objectMap) {
        if (obj.isChar)
            sight.fighters[obj.objectID] = {obj.name(), obj.teamID, obj.hp,      obj.maxHP,
                                            obj.pos.x,  obj.isIdle, obj.targetID};
    }
    if (GameUI::state != GameUI::ST_GAME) {
        readTexts<engine::Text>(sight);
        readTexts<engine::InputField>(sight);
    }
    return sight;
}

std::string toLine(const Sight& sight) {
    return nlohmann::json(sight).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Sight sightFrom(const std::string& line) {
    return engine::parseJson(line, "a game's report of what it shows").get<Sight>();
}
