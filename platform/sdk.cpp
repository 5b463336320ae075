/*
 * Forwards SDK events to the current World's counter or to stored handlers, skipping whichever is
 * absent.
 */
#include "platform/sdk.h"

#include "platform/world.h"

void Analytics::Init() {
    if (World* world = World::Current()) world->Social().CountAnalyticsInit();
}

void SocialSdk::Init(InitHandler newOnInit, HideHandler newOnHide) {
    onInit = std::move(newOnInit);
    onHide = std::move(newOnHide);
    initialized = !failInit;
    // Runs last, so the handler sees initialized already set.
    if (onInit) onInit();
}

void SocialSdk::Hide() {
    if (onHide) onHide(false);
}

void SocialSdk::Show() {
    if (onHide) onHide(true);
}
