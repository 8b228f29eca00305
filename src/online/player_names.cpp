/*
 * Cuts nick names without splitting a character, and builds and recognises the ids of players'
 * fighters.
 */
#include "online/player_names.h"

namespace {

constexpr std::size_t kMaxBytesPerCharacter = 4;

bool beginsCharacter(unsigned char byte) {
    // In UTF-8 the later bytes of a character have the form 10xxxxxx, which the mask turns into
    // 0x80.
    return (byte & 0xC0) != 0x80;
}

}  // namespace

std::string cutNickName(std::string_view name) {
    // Broken text could otherwise be of any length without holding a single character.
    name = name.substr(0, kNickNameLength * kMaxBytesPerCharacter);
    int characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cut falls before the first byte of the thirteenth character, so the twelfth stays
        // whole.
        if (beginsCharacter(name[i]) && ++characters > kNickNameLength) return std::string(name.substr(0, i));
    }
    return std::string(name);
}

std::string playerObjectID(int actorNumber) {
    return "p" + std::to_string(actorNumber);
}

bool isPlayerObjectID(std::string_view objectID) {
    // "p12" passes; "p" alone and "p1a" do not.
    return objectID.size() > 1 && objectID[0] == 'p' &&
           objectID.find_first_not_of("0123456789", 1) == std::string_view::npos;
}
