/*
 * Runs routines on behalf of components. startRoutine takes a routine to its first wait at once;
 * later steps need markWaitingRoutines and then resumeRoutines, so one started between the two
 * waits for the next mark.
 */
#include <list>

#include "platform/routine.h"
#include "platform/scene/lifecycle.h"

namespace engine {
namespace {

struct Running {
    Ref<Component> owner;
    Routine routine;
    bool ended = false;
    bool due = false;

    // Switching off the owner's object ends the routine for good at the next resumeRoutines;
    // disabling just the component does not.
    bool goesOn() const { return !ended && owner && owner->object().activeInHierarchy(); }
    void resume() {
        if (!routine.resume()) ended = true;
    }
};

/// A list, because a routine may start others while it runs.
std::list<Running> running;

}  // namespace

void Component::startRoutine(Routine routine) {
    running.push_back({this, std::move(routine)});
    if (running.back().goesOn()) running.back().resume();
}

void Component::stopAllRoutines() {
    // Marked rather than erased, because the caller may be a routine in this list that is still
    // running.
    for (Running& entry : running)
        if (entry.owner == this) entry.ended = true;
}

void markWaitingRoutines() {
    for (Running& entry : running) entry.due = true;
}

void resumeRoutines() {
    for (Running& entry : running)
        if (entry.due && entry.goesOn()) entry.resume();
    running.remove_if([](const Running& entry) { return !entry.goesOn(); });
}

}  // namespace engine
