#include "online/player_names.h"

namespace {

constexpr std::size_t kMaxBytesPerCharacter = 4;

bool beginsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

}  // namespace

std::string cutNickName(std::string_view name) {
    // Broken text could otherwise be of any length without holding a single character.
    name = name.substr(0, kNickNameLength * kMaxBytesPerCharacter);
    int characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (beginsCharacter(name[i]) && ++characters > kNickNameLength) return std::string(name.substr(0, i));
    }
    return std::string(name);
}

std::string playerObjectID(int actorNumber) {
    return "p" + std::to_string(actorNumber);
}
