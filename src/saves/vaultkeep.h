#pragma once

#include <optional>
#include <string>

/// Where the local store keeps its entries: one item model, written to the preferences by Save.
struct LocalBacking;
/// Where the cloud copy keeps its entries: one preference each, written at once.
struct CloudBacking;

/// A key-value store whose keys and values are encrypted. Numbers are kept as text.
template <class Backing>
class EncryptedStore {
public:
    static constexpr int Iterations = 1;

    static inline bool useSecure = true;
    static inline bool hasSetPassword = false;
    /// Taken from the settings "store.password" and "store.salt" if the store is used before Initialize.
    static inline std::string strPassword;
    static inline std::string strSalt;

    static void Initialize(const std::string& newPassword, const std::string& newSalt);

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetDouble(const std::string& key, double value);

    /// An entry that is absent, or is not a finite number where one is asked for, gives the default.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0, bool isDecrypt = false);
    static float GetFloat(const std::string& key, float defaultValue = 0, bool isDecrypt = false);
    static double GetDouble(const std::string& key, double defaultValue = 0, bool isDecrypt = false);

    /// What `key` holds, as it was stored: nothing when the entry is absent or no longer decrypts.
    static std::optional<std::string> ReadString(const std::string& key);
    /// Likewise nothing when the entry is not a finite number.
    static std::optional<int> ReadInt(const std::string& key);
    static std::optional<float> ReadFloat(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    /// Both give their input back when the cipher fails.
    static std::string Encrypt(const std::string& strPlain, const std::string& password);
    static std::string Decrypt(const std::string& strEncript, const std::string& password);
    static void CheckPasswordSet();
    static std::string GetIV();
};

/// Throws std::runtime_error, with one line for the user, when the settings give the stores a salt too short for the
/// cipher: the stores would otherwise be written in plain text.
void requireStoreSecrets();

/// Everything the game keeps on this device.
using Vaultkeep = EncryptedStore<LocalBacking>;
/// The copy of a record that came from elsewhere, kept for merging.
using IVaultkeep = EncryptedStore<CloudBacking>;
