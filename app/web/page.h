#pragma once

#include <functional>
#include <string>
#include <vector>

// Web build only: what the program tells the page (web/ringfire_page.js) and hears from it.

/// The page's visibility and its loading and error displays.
class WebPage {
public:
    using VisibilityHandler = std::function<void(bool newHidden)>;

    /// Starts listening for the page being hidden (another tab, the phone's home screen) or shown again.
    explicit WebPage(VisibilityHandler newOnVisibility);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    /// True when the page is hidden right now (it may open in a background tab).
    static bool IsHidden();
    /// False when the page asks to be drawn at full device resolution always (Module.adaptiveResolution).
    static bool AdaptiveResolution();
    /// Takes the loading indicator away once the first frame is on the screen; later calls do nothing.
    void FirstFrameShown();
    /// Keeps the page's notice bar showing exactly these notices (a save file kept aside, a failed save);
    /// an empty list takes the bar away.
    void ShowNotices(const std::vector<std::string>& newNotices);
    /// Puts a message in place of the game, for a start that cannot go on.
    static void ShowStartFailure(const std::string& newText);

    void OnVisibility(bool newHidden) { onVisibility(newHidden); }

private:
    VisibilityHandler onVisibility;
    bool firstFrameShown = false;
    std::vector<std::string> noticesShown;
};
