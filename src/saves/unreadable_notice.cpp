#include "saves/unreadable_notice.h"

#include <utility>

#include "platform/localisation.h"
#include "platform/preferences.h"
#include "saves/quiremark.h"

std::string takeUnreadableSaveNotice() {
    static bool isTold = false;
    if (std::exchange(isTold, true)) return "";
    const std::string wholeFile = engine::unreadablePreferencesKeptAs();
    const std::string entry = Quiremark::KeptAsideAs();
    if (wholeFile.empty() && entry.empty()) return "";
    const std::string start =
        engine::translate(Quiremark::HasReadProgress() ? "SAVE_PARTLY_READ" : "SAVE_KEPT_ASIDE") + " ";
    if (!wholeFile.empty()) return start + wholeFile + ".";
    return start + engine::preferencesFile() + ", " + engine::translate("SAVE_KEPT_UNDER") + " \"" + entry + "\".";
}
