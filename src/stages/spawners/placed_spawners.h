#pragma once

#include <string>

#include "core/engine.h"

/// A place for one of the stage's opponents, who replaces it as the stage starts. One whose name begins with "boss"
/// takes the first name of the roster; the others take the rest in turn.
class spawnerBasic : public Component {
public:
    /// Who stands here once the roster has run out.
    std::string charName;

    /// The next places of the roster: in a free-for-all, and otherwise.
    static inline int spawnID = 0, specialID = 0;

    void onStart() override;

private:
    bool pickFromRoster();
    void place(const Object& character) const;
    bool isBossPoint() const { return object().name.starts_with("boss"); }
};

/// Sends in copies of a template, one every half second, once the camera has come near.
class spawnerDudororar : public Component {
public:
    /// How far ahead of the camera it begins.
    int spawnX = 0;
    int spawnCount = 1, spawnID = 0;
    Ref<Object> objSpawn;
    std::string objectID;

    void onStart() override;
    void onStep() override;
};
