#include "game/social_sdk_manager.h"

#include "platform/log.h"
#include "platform/world.h"

void SocialSdkManager::Awake() {
    SocialSdk& sdk = GetWorld().Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The SDK may outlive this object: the handlers reach it through a handle that goes empty with it.
    Handle<SocialSdkManager> self = this;
    sdk.Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool newIsGameShown) {
            if (self) self->OnHideGame(newIsGameShown);
        });
}

void SocialSdkManager::InitCallback() {
    SocialSdk& sdk = GetWorld().Social();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        Log::Error("The social network SDK failed to initialise; the game goes on without it");
}

void SocialSdkManager::OnHideGame(bool newIsGameShown) {
    GetWorld().SetTimeScale(newIsGameShown ? 1.0f : 0.0f);
}
