#pragma once

#include <optional>
#include <string>
#include <vector>

/// Everything in the local store. Within one list a key occurs at most once.
struct QuiremarkSaveFileModel {
    template <class Type>
    struct Entry {
        std::string Key;
        Type Value{};
    };
    using StringItem = Entry<std::string>;
    using IntItem = Entry<int>;
    using FloatItem = Entry<float>;
    using BoolItem = Entry<bool>;

    std::vector<StringItem> StringData;
    std::vector<IntItem> IntData;
    std::vector<FloatItem> FloatData;
    std::vector<BoolItem> BoolData;
};

/// Keeps the model, as JSON, in the preference "data". A Set changes only the copy in memory; a Delete saves.
class Quiremark {
public:
    /// Reads the preference on first use. Text that does not parse is kept under another name, and reported.
    static QuiremarkSaveFileModel& GetSaveFile();
    static void Save();
    /// Replaces the preference's text; the next access parses it.
    static void OverwriteLocalSaveFile(const std::string& data);
    /// The preference under which a model that could not be read was kept since the start; empty when none was.
    static const std::string& KeptAsideAs();
    /// Whether what the preference held, whole or what was whole of it, had any entry: a damaged save then kept some.
    static bool HasReadProgress();

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);

    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);

    static bool HasKey(const std::string& key);
    static bool HasKeyForString(const std::string& key);
    static bool HasKeyForInt(const std::string& key);
    static bool HasKeyForFloat(const std::string& key);
    static bool HasKeyForBool(const std::string& key);

    static void DeleteKey(const std::string& key);
    static void DeleteString(const std::string& key);
    static void DeleteInt(const std::string& key);
    static void DeleteFloat(const std::string& key);
    static void DeleteBool(const std::string& key);
    static void DeleteAll();

private:
    static inline std::optional<QuiremarkSaveFileModel> _latestData;
};
