#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct FighterSight {
    std::string name;
    int team = 0;
    float hp = 0, maxHP = 0, x = 0;
    bool isAsleep = false;
    /// Whom it is after, if anyone.
    std::string target;
};

/// What one game process sees at one moment.
struct Sight {
    /// How many orders it has carried out, and whether the last one could be.
    int ordersDone = 0;
    bool succeeded = true;

    int steps = 0;
    int state = 0, stateFrame = 0;
    int stageID = 0, wins = 0, deaths = 0;
    float zone = 0;
    /// The zone's running script, such as a cut-scene.
    std::string script;
    /// The registered ones, by id.
    std::map<std::string, FighterSight> fighters;
    std::set<std::string> dead;

    std::string playerID;
    bool isInLobby = false, isMaster = false;
    int playersInRoom = 0, seat = 0;
    /// The damage that the overlay shows for each seat.
    std::vector<int> damages;

    /// Outside a fight, every text on the screen's canvases by the name of its object.
    std::multimap<std::string, std::string> texts;
    /// What the order last asked about.
    std::string answer;
    std::vector<std::string> missingAssets;

    bool isAlive(const std::string& id) const;
    /// True when one of the texts contains this.
    bool shows(const std::string& part) const;
    /// "" when there is none of this name.
    std::string textOf(const std::string& name) const;
};

/// Of this process's game.
Sight lookAround();

std::string toLine(const Sight& sight);
Sight sightFrom(const std::string& line);
