#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/engine.h"
#include "platform/games_service.h"

/// Merges the games service's saved-game snapshot into this device's record, and can upload one.
class GooglePlaySaveManager : public Component {
public:
    static constexpr const char* kSnapshotName = "GameSave";

    static inline bool isSignedIn = false;
    static inline std::vector<std::function<void()>> loadOnlineCompletedEvent;
    bool _debugMode = true;

    /// Creates the component if the scene holds none.
    static GooglePlaySaveManager* instance();

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    void OnAuthenticationSucceeded(const std::string& param);
    void OnLoadSnapshotSucceeded(const engine::Snapshot& snapshot);
    void OnLoadSnapshotFailed(const std::string& error);
    void OnSaveSnapshotSucceeded();
    void OnSaveSnapshotFailed(const std::string& error);

    /// Uploads the record; requests that closely follow an upload collapse into one later upload.
    static void SaveOnline();
    static void DoSaveOnline();

    // The live record's fields by name. A name that is no field of that type gives a warning, and the default.
    static bool GetBool(const std::string& key, bool defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static std::time_t GetDateTime(const std::string& key, std::time_t defaultValue);
    static std::vector<int> GetIntList(const std::string& key, const std::vector<int>& defaultValue = {});
    static void SetBool(const std::string& key, bool value, bool syncOnline);
    static void SetInt(const std::string& key, int value, bool syncOnline);
    static void SetString(const std::string& key, const std::string& value, bool syncOnline);
    static void SetDateTime(const std::string& key, std::time_t value, bool syncOnline);
    static void SetIntList(const std::string& key, const std::vector<int>& value, bool syncOnline);
    static void AddIntList(const std::string& key, int value, bool syncOnline);
    static void RemoveIntList(const std::string& key, int value, bool syncOnline);

private:
    void debugLog(const std::string& line) const;

    static inline Ref<GooglePlaySaveManager> _instance;
    static inline float lastSaveOnlineTime = -10;
    /// Seconds of game time until the delayed upload; none is pending at 0 or below.
    static inline float uploadDelay = 0;
};
