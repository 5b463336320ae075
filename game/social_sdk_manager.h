#pragma once

#include "platform/behaviour.h"

/// Starts the social-network SDK when its object is created and stops game time while the SDK hides the game.
class SocialSdkManager : public Behaviour {
public:
    /// Creation step: reports a launch if the SDK is ready, else starts its initialisation.
    void Awake() override;

    /// End of the SDK's initialisation: reports a launch, or logs the failure.
    void InitCallback();
    /// The SDK hides (false) or shows (true) the game: time scale 0 or 1.
    void OnHideGame(bool newIsGameShown);
};
