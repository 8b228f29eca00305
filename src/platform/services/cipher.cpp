/*
 * Wraps OpenSSL's EVP calls for Base64, password-based keys and DES in CBC mode, with strings as
 * byte buffers. Encryption and decryption are one routine, runDes, run in two directions; the
 * small helpers only adapt pointer and length types. No state is kept between calls. Where a
 * function returns an optional, an empty one means that the library or a check here refused the
 * input.
 */
#include "platform/cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* writable(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

int lengthOf(std::string_view text) {
    return static_cast<int>(text.size());
}

// The values matter: EVP_CipherInit_ex takes 0 for decrypting and 1 for encrypting.
enum Direction { kDecrypt, kEncrypt };

std::optional<std::string> runDes(Direction direction, std::string_view input, std::string_view key,
                                  std::string_view iv) {
    // OpenSSL takes the key and the vector as bare pointers, without lengths, so short ones would
    // be read past their end.
    if (key.size() != kDesBlockSize || iv.size() != kDesBlockSize) return std::nullopt;
    // Triple DES with one key three times is DES, and needs no legacy provider.
    const std::string keys = std::string(key).append(key).append(key);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 8 bytes when encrypting: 5 bytes become 8, and 8 become 16. Hence one
    // spare block, cut below to what was written.
    std::string output(input.size() + kDesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    // The order counts, as the final call writes its tail after the body. When decrypting, it
    // fails if the padding does not fit, and the partial output is dropped.
    if (!context ||
        !EVP_CipherInit_ex(context.get(), EVP_des_ede3_cbc(), nullptr, bytesOf(keys), bytesOf(iv), direction) ||
        !EVP_CipherUpdate(context.get(), writable(output), &body, bytesOf(input), lengthOf(input)) ||
        !EVP_CipherFinal_ex(context.get(), writable(output) + body, &tail)) {
        return std::nullopt;
    }
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string encodeBase64(std::string_view bytes) {
    // Four letters for each three bytes begun, and one for the zero that EVP_EncodeBlock appends:
    // 5 bytes need 9, and the resize leaves 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(writable(text), bytesOf(bytes), lengthOf(bytes)));
    return text;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char letter) { return std::string_view(" \t\r\n").find(letter) != std::string::npos; });
    // OpenSSL takes padding anywhere and skips some stray characters, so the form is checked here.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Everything from the first letter outside the alphabet counts as padding and must be nothing,
    // "=" or "==", so a stray letter in the middle fails the same test.
    const std::string padding = digits.substr(std::min(digits.find_first_not_of(kAlphabet), digits.size()));
    if (digits.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return std::nullopt;

    std::string bytes(digits.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(writable(bytes), bytesOf(digits), lengthOf(digits)) < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QUI=" gives 3, of which the last is cut,
    // leaving "AB".
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

// PBKDF2 with HMAC-SHA1. The same four arguments give the same key, so a reader of the data needs
// all of them.
std::optional<std::string> deriveKey(std::string_view password, std::string_view salt, int iterations, int length) {
    std::string key(length, '\0');
    if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), lengthOf(password), bytesOf(salt), lengthOf(salt), iterations, length,
                                writable(key))) {
        return std::nullopt;
    }
    return key;
}

std::optional<std::string> encryptDes(std::string_view plain, std::string_view key, std::string_view iv) {
    return runDes(kEncrypt, plain, key, iv);
}

std::optional<std::string> decryptDes(std::string_view secret, std::string_view key, std::string_view iv) {
    return runDes(kDecrypt, secret, key, iv);
}

}  // namespace engine
