/*
 * Finds the pairs of colliders that overlap, at least one of each pair being a trigger, and calls
 * the trigger handlers on both sides. reportContacts refreshes the proxies, sweeps them along x
 * into a sorted list and compares it with the list of the call before: pairs found only in the old
 * list exit, pairs found only in the new one enter, and then the new list is told to stay.
 * Handlers may switch colliders off midway, so the lists hold a Ref and a serial instead of proxy
 * pointers.
 */
#include <algorithm>
#include <utility>

#include "platform/physics/proxy.h"
#include "platform/system/backends.h"

namespace engine {
namespace physics {
namespace {

/// A collider that can take part in a contact.
struct Candidate {
    Vec3 min, max;
    std::uint32_t layer, touches;
    bool isTrigger, isMobile;
    const Proxy* proxy;
};

struct Side {
    Ref<Collider> collider;
    std::uint64_t serial;

    /// Null once the collider has been switched off, even if it is on again.
    const Proxy* proxy() const {
        const Proxy* current = collider ? Proxy::of(*collider) : nullptr;
        return current && current->serial == serial ? current : nullptr;
    }
};

struct Contact {
    Side older, newer;

    // Serials are not reused, so a pair such as (3, 7) means the same contact in both lists.
    // reportMissing relies on this order.
    bool operator<(const Contact& other) const {
        return std::pair{older.serial, newer.serial} < std::pair{other.older.serial, other.newer.serial};
    }
};

using Callback = void (Component::*)(Collider&);

bool hasTrigger(const Object& object) {
    return std::ranges::any_of(object.components(), [](Component* component) {
        const Collider* collider = component->as<Collider>();
        return collider && collider->isTrigger;
    });
}

// A controller stands back when its object has a trigger of its own, or that object would hear of
// one visitor twice. A solid collider without a body takes no part.
bool reportsContacts(const Proxy& proxy) {
    if (proxy.isController) return !hasTrigger(proxy.object);
    return proxy.collider.isTrigger || proxy.body;
}

bool isMobile(const Proxy& proxy) {
    if (proxy.body) return true;
    const CharacterController* controller = proxy.object.get<CharacterController>();
    return controller && controller->isLive();
}

void listCandidates(std::vector<Candidate>& candidates) {
    candidates.clear();
    for (const auto& proxy : proxies()) {
        // NaN compares false with everything, which would break the ordering that the sort by
        // min.x depends on.
        if (!reportsContacts(*proxy) || std::isnan(proxy->bounds.min().x)) continue;
        candidates.push_back({proxy->bounds.min(), proxy->bounds.max(), layerBit(proxy->layer),
                              layersTouching(proxy->layer), proxy->collider.isTrigger, isMobile(*proxy), proxy.get()});
    }
}

/// For two whose ranges along x overlap.
bool touch(const Candidate& a, const Candidate& b) {
    // One direction of the layer test is enough, because setLayersTouch writes both masks.
    if (!(a.touches & b.layer) || !(a.isTrigger || b.isTrigger) || !(a.isMobile || b.isMobile)) return false;
    if (a.min.z > b.max.z || b.min.z > a.max.z || a.min.y > b.max.y || b.min.y > a.max.y) return false;
    const Proxy &first = *a.proxy, &second = *b.proxy;
    // The null check matters: without it, two colliders that have no body would count as parts of
    // the same one.
    if (&first.object == &second.object || (first.body && first.body == second.body)) return false;
    return overlap(first.shape, second.shape);
}

Contact contactOf(const Proxy& a, const Proxy& b) {
    if (a.serial > b.serial) return contactOf(b, a);
    return {{&a.collider, a.serial}, {&b.collider, b.serial}};
}

/// Sweeps along x, the direction in which stages are long.
void findContacts(std::vector<Contact>& contacts) {
    static std::vector<Candidate> candidates;
    listCandidates(candidates);
    std::ranges::sort(candidates, {}, [](const Candidate& candidate) { return candidate.min.x; });
    contacts.clear();
    // With spans 0 to 4, 1 to 2 and 5 to 6, the first is tested against the second and stops at
    // the third, since 5 > 4 and later ones start no earlier.
    for (auto a = candidates.begin(); a != candidates.end(); ++a)
        for (auto b = a + 1; b != candidates.end() && b->min.x <= a->max.x; ++b)
            if (touch(*a, *b)) contacts.push_back(contactOf(*a->proxy, *b->proxy));
    std::sort(contacts.begin(), contacts.end());
}

void tell(const Object& listener, Callback callback, Collider& other) {
    // By index, since a handler may add components.
    for (std::size_t i = 0; i < listener.components().size(); ++i)
        if (Component* component = listener.components()[i]; component->isLive()) (component->*callback)(other);
}

/// A contact that an earlier handler has ended is dropped; otherwise both sides hear of it.
void report(const Contact& contact, Callback callback) {
    const Proxy *older = contact.older.proxy(), *newer = contact.newer.proxy();
    if (!older || !newer) return;
    const auto carrierOf = [](const Proxy& proxy) { return proxy.body ? &proxy.body->object() : &proxy.object; };
    // Objects and colliders are read out of the proxies before any handler runs, since a handler
    // that switches a collider off frees its proxy.
    const struct {
        const Object *owner, *carrier;
        Collider& other;
    } sides[] = {{&older->object, carrierOf(*older), newer->collider},
                 {&newer->object, carrierOf(*newer), older->collider}};
    for (const auto& side : sides) {
        tell(*side.owner, callback, side.other);
        // A collider below its body's object is heard by both objects; when they are the same one,
        // it is told once.
        if (side.carrier != side.owner) tell(*side.carrier, callback, side.other);
    }
}

/// Reports the contacts of one sorted list that the other lacks.
void reportMissing(const std::vector<Contact>& contacts, const std::vector<Contact>& from, Callback callback) {
    // Both lists are sorted, so this mark only moves forward. For (1,2), (3,4) against (1,2),
    // (2,5), the first is found, then the mark passes (2,5) to the end and (3,4) is reported.
    auto known = from.begin();
    for (const Contact& contact : contacts) {
        while (known != from.end() && *known < contact) ++known;
        if (known == from.end() || contact < *known) report(contact, callback);
    }
}

}  // namespace
}  // namespace physics

void reportContacts() {
    using namespace physics;
    static std::vector<Contact> current, previous;
    std::swap(current, previous);
    // Must come before findContacts, which reads the cached bounds, layers and bodies.
    refreshProxies();
    findContacts(current);
    reportMissing(previous, current, &Component::onTriggerExit);
    reportMissing(current, previous, &Component::onTriggerEnter);
    for (const Contact& contact : current) report(contact, &Component::onTriggerStay);
    expireProxies();
}

}  // namespace engine
