/*
 * Stores each object twice, by id for lookup and in a vector for ordered walks, with a shared
 * serial linking the two entries.
 */
#include "stages/object_registry.h"

#include <algorithm>

GameObj* ObjectRegistry::find(const std::string& id) const {
    const auto found = byID_.find(id);
    return found == byID_.end() ? nullptr : found->second.obj.get();
}

bool ObjectRegistry::add(const std::string& id, GameObj& obj) {
    const Entry entry{&obj, nextSerial_++};
    if (!byID_.emplace(id, entry).second) return false;
    inOrder_.push_back(entry);
    return true;
}

// The binary search relies on serials rising along the vector, which blanking an entry does not
// disturb.
void ObjectRegistry::remove(const std::string& id) {
    const auto found = byID_.find(id);
    if (found == byID_.end()) return;
    // The entry is blanked rather than erased, since a walk may be under way.
    const auto entry = std::ranges::lower_bound(inOrder_, found->second.serial, {}, &Entry::serial);
    // An object that died may have been compacted away while its id stayed taken. The search then
    // lands on a later entry, which must not be blanked.
    if (entry != inOrder_.end() && entry->serial == found->second.serial) entry->obj = nullptr;
    byID_.erase(found);
}

void ObjectRegistry::clear() {
    byID_.clear();
    inOrder_.clear();
}

void ObjectRegistry::compact() {
    std::erase_if(inOrder_, [](const Entry& entry) { return !entry.obj; });
}
