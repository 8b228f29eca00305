/*
 * Keeps named values as encrypted text in one of two backings, which differ only in where the
 * entries lie. A write turns its value into text, encrypts name and value separately and hands
 * both to the backing; a read looks for the same encrypted name and reverses the steps. Password
 * and salt are static members of each store, given by Initialize or else taken from the settings
 * at first use. The Get methods fall back to a default, while the Read methods return nothing for
 * an entry that is absent or unreadable, and HasKey tells those two apart.
 */
#include "saves/vaultkeep.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "platform/cipher.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "saves/quiremark.h"

// Stands outside the unnamed namespace because the header declares it for use as a template
// argument; the same holds for CloudBacking.
struct LocalBacking {
    static std::string get(const std::string& key, const std::string& fallback) {
        return Quiremark::GetString(key, fallback);
    }
    static void set(const std::string& key, const std::string& value) { Quiremark::SetString(key, value); }
    static bool has(const std::string& key) { return Quiremark::HasKey(key); }
    static void remove(const std::string& key) { Quiremark::DeleteKey(key); }
    static void removeAll() { Quiremark::DeleteAll(); }
    static void save() {
        Quiremark::Save();
        engine::log("Save");
    }
};

// This platform has no cloud key-value store of its own, so the preferences stand in for it.
struct CloudBacking {
    static std::string get(const std::string& key, const std::string& fallback) {
        const std::string stored = engine::preferenceText(key);
        // A preference that is present but empty also gives the fallback, though has() reports it
        // as there.
        return stored.empty() ? fallback : stored;
    }
    static void set(const std::string& key, const std::string& value) { engine::setPreference(key, value); }
    static bool has(const std::string& key) { return engine::hasPreference(key); }
    static void remove(const std::string& key) { engine::removePreference(key); }
    static void removeAll() { engine::removeAllPreferences(); }
    static void save() { engine::flushPreferencesAside(); }
};

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Runs encryptDes or decryptDes under the key and the initialisation vector that the password and the salt give.
std::optional<std::string> runCipher(decltype(engine::encryptDes) des, std::string_view input,
                                     std::string_view password, std::string_view salt) {
    // Every entry's name and value goes through here, nearly always under one password and salt.
    struct Derived {
        std::string password, salt;
        std::optional<std::string> key;
    };
    static Derived last;
    // The last derived key is kept until the password or salt changes. A derivation that failed is
    // not kept, so the next call tries again.
    if (last.password != password || last.salt != salt || !last.key)
        last = {std::string(password), std::string(salt),
                engine::deriveKey(password, salt, Vaultkeep::Iterations, engine::kDesBlockSize)};
    // The first 8 bytes of the salt serve as the initialisation vector, while the key is derived
    // from all of it.
    return last.key ? des(input, *last.key, salt.substr(0, engine::kDesBlockSize)) : std::nullopt;
}

/// Takes a decimal comma as well as a point, since a record may have been written under another locale.
template <class Number>
std::optional<Number> parseNumber(std::string text) {
    // "1,5" is read as 1.5. Grouped digits are not understood: "1,234.5" becomes "1.234.5" and is
    // refused.
    std::ranges::replace(text, ',', '.');
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(" +"));
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be a number of the type asked for. As an int, "12.5" stops at the point
    // and "3000000000" is out of range, so both give nothing.
    if (error != std::errc{} || stop != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

/// Nothing when the text was not encrypted with this password and salt.
std::optional<std::string> decrypted(const std::string& text, const std::string& password, const std::string& salt) {
    // The bytes are the salt followed by the cipher text, so with a salt of 8 bytes at least 9 are
    // needed. The salt used is the one stored in the entry; the current one only tells how long it
    // is.
    if (const auto bytes = engine::decodeBase64(text); bytes && bytes->size() > salt.size()) {
        if (auto plain =
                runCipher(engine::decryptDes, bytes->substr(salt.size()), password, bytes->substr(0, salt.size()))) {
            // A leading byte order mark is dropped, as parseNumber would refuse a number that
            // follows one.
            return plain->substr(plain->starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
        }
    }
    return std::nullopt;
}

template <class Store>
void ensureSecrets() {
    // Secrets given to Initialize are never replaced by the settings, even when the salt given is
    // empty.
    if (Store::hasSetPassword || !Store::strSalt.empty()) return;
    Store::strPassword = engine::settingText("store.password");
    Store::strSalt = engine::settingText("store.salt");
}

/// An entry's name is encrypted each time the entry is read or written, and a record reads hundreds of them: the title
/// held its first frame for 5 to 8 ms over it. The name depends on the password and the salt alone, so each is
/// encrypted once for them.
template <class Store>
std::string storedKey(const std::string& key) {
    // Loads the secrets before the names below are compared with them.
    Store::CheckPasswordSet();
    struct Names {
        std::string password, salt;
        bool isSecure = false;
        std::unordered_map<std::string, std::string> byKey;
    };
    // Each store type has its own copy of this, so the two stores do not clear each other's names.
    static Names names;
    // A change of password, salt or useSecure empties the cache, because names encrypted under the
    // old values would no longer match what Encrypt gives.
    if (names.password != Store::strPassword || names.salt != Store::strSalt || names.isSecure != Store::useSecure)
        names = {Store::strPassword, Store::strSalt, Store::useSecure, {}};
    if (const auto found = names.byKey.find(key); found != names.byKey.end()) return found->second;
    // An entry can be found again only because the same name always encrypts to the same text
    // under one password and salt. A salt drawn at random for each call would make every stored
    // entry unreachable.
    std::string stored = Store::Encrypt(key, Store::strPassword);
    names.byKey.emplace(key, stored);
    return stored;
}

}  // namespace

// Entries written under other secrets are not converted, and their names will no longer be found,
// so this belongs before the first read or write.
template <class Backing>
void EncryptedStore<Backing>::Initialize(const std::string& newPassword, const std::string& newSalt) {
    strPassword = newPassword;
    strSalt = newSalt;
    hasSetPassword = true;
}

template <class Backing>
void EncryptedStore<Backing>::SetString(const std::string& key, const std::string& value) {
    const std::string name = storedKey<EncryptedStore>(key);
    Backing::set(name, Encrypt(value, strPassword));
}

template <class Backing>
void EncryptedStore<Backing>::SetInt(const std::string& key, int value) {
    SetString(key, std::to_string(value));
}

template <class Backing>
void EncryptedStore<Backing>::SetFloat(const std::string& key, float value) {
    // Seven significant digits, with a point whatever the locale: 0.1f is stored as "0.1" and
    // 1234567.9f as "1234568".
    SetString(key, fmt::format("{:.7G}", value));
}

template <class Backing>
void EncryptedStore<Backing>::SetDouble(const std::string& key, double value) {
    SetString(key, fmt::format("{:.15G}", value));
}

template <class Backing>
std::string EncryptedStore<Backing>::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string stored = Backing::get(storedKey<EncryptedStore>(key), defaultValue);
    return Decrypt(stored, strPassword);
}

template <class Backing>
int EncryptedStore<Backing>::GetInt(const std::string& key, int defaultValue, bool) {
    // An absent entry reads as empty text, which is no number, and so gives the default. The
    // unnamed flag has no effect: useSecure alone decides whether text is decrypted.
    return parseNumber<int>(GetString(key)).value_or(defaultValue);
}

template <class Backing>
float EncryptedStore<Backing>::GetFloat(const std::string& key, float defaultValue, bool) {
    return parseNumber<float>(GetString(key)).value_or(defaultValue);
}

template <class Backing>
double EncryptedStore<Backing>::GetDouble(const std::string& key, double defaultValue, bool) {
    return parseNumber<double>(GetString(key)).value_or(defaultValue);
}

template <class Backing>
std::optional<std::string> EncryptedStore<Backing>::ReadString(const std::string& key) {
    const std::string name = storedKey<EncryptedStore>(key);
    if (!Backing::has(name)) return std::nullopt;
    const std::string stored = Backing::get(name, "");
    // An empty entry counts as readable and gives empty text, not nothing.
    if (!useSecure || stored.empty()) return stored;
    // Unlike GetString, which hands back the stored text when it cannot be decrypted, this gives
    // nothing, so cipher text is never taken for a value.
    return decrypted(stored, strPassword, GetIV());
}

template <class Backing>
std::optional<int> EncryptedStore<Backing>::ReadInt(const std::string& key) {
    const auto text = ReadString(key);
    return text ? parseNumber<int>(*text) : std::nullopt;
}

template <class Backing>
std::optional<float> EncryptedStore<Backing>::ReadFloat(const std::string& key) {
    const auto text = ReadString(key);
    return text ? parseNumber<float>(*text) : std::nullopt;
}

// Tells only that the entry exists, not that it can be decrypted.
template <class Backing>
bool EncryptedStore<Backing>::HasKey(const std::string& key) {
    return Backing::has(storedKey<EncryptedStore>(key));
}

template <class Backing>
void EncryptedStore<Backing>::DeleteKey(const std::string& key) {
    Backing::remove(storedKey<EncryptedStore>(key));
}

template <class Backing>
void EncryptedStore<Backing>::DeleteAll() {
    // The cached names may stay, since they depend on the secrets and not on what is stored.
    Backing::removeAll();
}

template <class Backing>
void EncryptedStore<Backing>::Save() {
    CheckPasswordSet();
    Backing::save();
}

template <class Backing>
std::string EncryptedStore<Backing>::Encrypt(const std::string& strPlain, const std::string& password) {
    if (!useSecure) return strPlain;
    const std::string salt = GetIV();
    if (const auto secret = runCipher(engine::encryptDes, strPlain, password, salt)) {
        // The salt goes in front of the cipher text because decrypted() takes it from there.
        return engine::encodeBase64(salt + *secret);
    }
    // Never the plain text: that would go to the disk.
    throw std::runtime_error("The stores cannot encrypt: their salt must hold at least 8 bytes");
}

template <class Backing>
std::string EncryptedStore<Backing>::Decrypt(const std::string& strEncript, const std::string& password) {
    // Empty text is never the result of an encryption, which holds at least the salt, so it is
    // passed through without a log line.
    if (!useSecure || strEncript.empty()) return strEncript;
    if (auto plain = decrypted(strEncript, password, GetIV())) return *std::move(plain);
    engine::log("Decrypt Exception: the text was not encrypted with this password");
    return strEncript;
}

template <class Backing>
void EncryptedStore<Backing>::CheckPasswordSet() {
    ensureSecrets<EncryptedStore>();
    if (!hasSetPassword) engine::log("Set Your Own Password & Salt!!!");
}

template <class Backing>
std::string EncryptedStore<Backing>::GetIV() {
    ensureSecrets<EncryptedStore>();
    return strSalt;
}

// Checks the setting itself and not strSalt, so it can run before either store is used. A salt of
// 7 bytes throws, one of 8 passes.
void requireStoreSecrets() {
    const std::string salt = engine::settingText("store.salt");
    if (salt.size() < static_cast<size_t>(engine::kDesBlockSize)) {
        throw std::runtime_error("The setting \"store.salt\" must hold at least " +
                                 std::to_string(engine::kDesBlockSize) +
                                 " bytes, or the saved game would be unencrypted");
    }
}

// The member templates are defined only in this source file, so other files can link to them only
// for the backings named here. A new backing needs a line of its own.
template class EncryptedStore<LocalBacking>;
template class EncryptedStore<CloudBacking>;
