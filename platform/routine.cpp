// Deferred routines: the World's list of step sequences that wait scaled game time.
#include <algorithm>

#include "platform/world.h"

RoutineBuilder& RoutineBuilder::Wait(float newSeconds) {
    world->AddRoutineWait(slot, newSeconds);
    return *this;
}

RoutineBuilder& RoutineBuilder::Then(RoutineAction newAction) {
    world->AddRoutineAction(slot, std::move(newAction));
    return *this;
}

int RoutineBuilder::Id() const {
    return world->RoutineId(slot);
}

RoutineBuilder World::StartRoutine(Behaviour& newOwner) {
    Routine routine;
    routine.id = nextRoutineId++;
    routine.owner = newOwner.Object().GetHandle();
    routine.scheduledFrame = frameCount;
    routine.live = true;
    // Most routines are a wait and an action: room for both at once (guns start one every shot), in the
    // step list of a finished routine when there is one.
    if (!spareSteps.empty()) {
        routine.steps = std::move(spareSteps.back());
        spareSteps.pop_back();
    }
    routine.steps.reserve(2);
    routines.push_back(std::move(routine));
    return RoutineBuilder(*this, static_cast<int>(routines.size() - 1));
}

void World::AddRoutineWait(int newSlot, float newSeconds) {
    Routine& routine = routines[static_cast<size_t>(newSlot)];
    routine.steps.push_back({newSeconds, nullptr});
    // The first wait starts counting when the routine starts, not when the routine phase first sees it.
    if (routine.steps.size() == 1) {
        routine.waiting = true;
        routine.resumeAt = time + static_cast<double>(newSeconds);
        routine.scheduledFrame = frameCount;
    }
}

void World::AddRoutineAction(int newSlot, RoutineAction newAction) {
    routines[static_cast<size_t>(newSlot)].steps.push_back({0.0f, std::move(newAction)});
}

int World::RoutineId(int newSlot) const {
    return routines[static_cast<size_t>(newSlot)].id;
}

void World::StopRoutine(int newId) {
    for (Routine& each : routines) {
        if (each.id == newId) each.live = false;
    }
}

int World::RoutineCount() const {
    return static_cast<int>(std::count_if(routines.begin(), routines.end(), [](const Routine& each) {
        return each.live && each.owner.IsAlive();
    }));
}

void World::RunRoutinePhase() {
    // Routines started while this runs are appended and never run in the frame they start.
    for (size_t i = 0; i < routines.size(); ++i) {
        if (!routines[i].live) continue;
        GameObject* owner = routines[i].owner.Get();
        if (owner == nullptr) {
            routines[i].live = false;
            continue;
        }
        if (!owner->ActiveInHierarchy() || routines[i].scheduledFrame >= frameCount) continue;
        AdvanceRoutine(i);
    }
    for (Routine& each : routines) {
        if (each.live) continue;
        each.steps.clear();
        spareSteps.push_back(std::move(each.steps));
    }
    std::erase_if(routines, [](const Routine& each) { return !each.live; });
}

void World::AdvanceRoutine(size_t newIndex) {
    // Index access throughout: an action may start routines and move the list.
    while (routines[newIndex].live && routines[newIndex].next < routines[newIndex].steps.size()) {
        Routine& routine = routines[newIndex];
        RoutineStep& step = routine.steps[routine.next];
        if (!step.action) {
            if (!routine.waiting) {
                routine.waiting = true;
                routine.resumeAt = time + static_cast<double>(step.wait);
                routine.scheduledFrame = frameCount;
            }
            if (routine.scheduledFrame >= frameCount || time < routine.resumeAt) return;
            routine.waiting = false;
            ++routine.next;
            continue;
        }
        RoutineAction action = std::move(step.action);
        ++routine.next;
        action();
        if (!routines[newIndex].owner.IsAlive()) routines[newIndex].live = false;
    }
    if (routines[newIndex].next >= routines[newIndex].steps.size()) routines[newIndex].live = false;
}
