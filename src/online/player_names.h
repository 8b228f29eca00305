#pragma once

#include <string>
#include <string_view>

constexpr int kNickNameLength = 12;

/// The first twelve characters of UTF-8 text.
std::string cutNickName(std::string_view name);

/// The object id of a room player's fighter, such as "p2".
std::string playerObjectID(int actorNumber);
/// True for ids such as "p2", which only ever name players' fighters.
bool isPlayerObjectID(std::string_view objectID);
