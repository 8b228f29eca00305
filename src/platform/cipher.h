#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes are passed as strings. Nothing is returned when the input is malformed.
namespace engine {

std::string encodeBase64(std::string_view bytes);
/// White space is skipped.
std::optional<std::string> decodeBase64(std::string_view text);

/// PBKDF2 with HMAC-SHA1.
std::optional<std::string> deriveKey(std::string_view password, std::string_view salt, int iterations, int length);

/// DES in CBC mode with PKCS #7 padding. The key and the initialisation vector are one block each.
constexpr int kDesBlockSize = 8;
std::optional<std::string> encryptDes(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> decryptDes(std::string_view secret, std::string_view key, std::string_view iv);

}  // namespace engine
