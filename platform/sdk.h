#pragma once

#include <functional>

/// Stand-in for the analytics SDK: records and sends nothing.
namespace Analytics {
/// The one initialisation call; counts calls on the current World for tests.
void Init();
}  // namespace Analytics

/// Stand-in for the social-network SDK (state kept in the World). It initialises at once: Init marks it
/// initialised (unless a test made it fail) and calls the init handler before returning. The app going to the
/// background calls Hide (the hide handler gets false), coming back calls Show (true).
class SocialSdk {
public:
    using InitHandler = std::function<void()>;
    using HideHandler = std::function<void(bool newIsGameShown)>;

    bool IsInitialized() const { return initialized; }
    void Init(InitHandler newOnInit, HideHandler newOnHide);
    /// The launch event; counted for tests.
    void ActivateApp() { ++activations; }

    /// Driver side (app and tests).
    void Hide();
    void Show();
    /// Makes the next Init fail (tests of the failure line).
    void SetFailInit(bool newFail) { failInit = newFail; }
    int Activations() const { return activations; }
    int AnalyticsInits() const { return analyticsInits; }
    void CountAnalyticsInit() { ++analyticsInits; }

private:
    bool initialized = false;
    bool failInit = false;
    int activations = 0;
    int analyticsInits = 0;
    InitHandler onInit;
    HideHandler onHide;
};
