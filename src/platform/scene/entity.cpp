/*
 * Hands out the handles by which entities are known: a slot index paired with the slot's
 * generation. Constructors point the slot at the new entity. The destructor clears it, raises the
 * generation and frees the slot, so a reused slot gives a handle that differs from the old one.
 */
#include <cstdlib>
#include <vector>

#include "platform/log.h"
#include "platform/scene/lifecycle.h"

namespace engine {

detail::Slot* detail::slots = nullptr;
bool detail::cloning = false;

namespace {

struct SlotTable {
    /// Slot 0 is the null handle's.
    std::vector<detail::Slot> all{1};
    std::vector<std::uint32_t> free;
};

/// Never freed: static handles may be tested until the process ends.
SlotTable& table() {
    static SlotTable& slots = *new SlotTable;
    return slots;
}

}  // namespace

detail::Handle reserveHandle() {
    SlotTable& slots = table();
    if (slots.free.empty()) {
        slots.free.push_back(static_cast<std::uint32_t>(slots.all.size()));
        slots.all.emplace_back();
        // Growth may move the vector's storage, so the shared pointer has to be set again.
        detail::slots = slots.all.data();
    }
    const std::uint32_t slot = slots.free.back();
    slots.free.pop_back();
    return {slot, slots.all[slot].generation};
}

Entity::Entity() : handle_(reserveHandle()) {
    detail::slots[handle_.slot].entity = this;
}

Entity::Entity(const Entity& original) {
    const detail::Handle reserved = detail::slots[original.handle_.slot].copy;
    // Slot 0 is never handed out, so here it means that no handle was reserved for this copy.
    handle_ = reserved.slot != 0 ? reserved : reserveHandle();
    detail::slots[handle_.slot].entity = this;
}

Entity::~Entity() {
    detail::Slot& slot = detail::slots[handle_.slot];
    slot.entity = nullptr;
    ++slot.generation;
    table().free.push_back(handle_.slot);
}

int ComponentType::nextIndex() {
    static int count = 0;
    if (count == kLimit) {
        report("too many component classes: raise ComponentType::kLimit");
        std::abort();
    }
    return count++;
}

}  // namespace engine
