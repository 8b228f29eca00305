#include "saves/unreadable_notice.h"

#include <set>
#include <utility>

#include "platform/localisation.h"
#include "platform/preferences.h"
#include "saves/quiremark.h"

namespace {

std::set<std::string> damagedEntries;

}  // namespace

bool noteDamagedEntry(const std::string& key) {
    return damagedEntries.insert(key).second;
}

std::string takeUnreadableSaveNotice() {
    static bool isTold = false;
    if (std::exchange(isTold, true)) return "";
    const std::string wholeFile = engine::unreadablePreferencesKeptAs();
    const std::string entry = Quiremark::KeptAsideAs();
    // Each damaged entry reads as a new player's value, which the next save writes over: the player must hear of it.
    if (wholeFile.empty() && entry.empty())
        return damagedEntries.empty() ? "" : engine::translate("SAVE_ENTRIES_DAMAGED");
    const std::string start =
        engine::translate(Quiremark::HasReadProgress() ? "SAVE_PARTLY_READ" : "SAVE_KEPT_ASIDE") + " ";
    if (!wholeFile.empty()) return start + wholeFile + ".";
    return start + engine::preferencesFile() + ", " + engine::translate("SAVE_KEPT_UNDER") + " \"" + entry + "\".";
}
