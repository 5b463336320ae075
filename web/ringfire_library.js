// JavaScript functions that the program calls (emcc --js-library); declared in app/web/page.cpp.
mergeInto(LibraryManager.library, {
    // The first frame is on the screen: the page takes its loading indicator away.
    ringfire_page_first_frame: function () {
        if (Module['onFirstFrame']) Module['onFirstFrame']();
    },

    // What the player must be told (a save file kept aside, a failed save): the list is sent anew when it
    // changes, cleared first.
    ringfire_page_clear_notices: function () {
        if (Module['onClearNotices']) Module['onClearNotices']();
    },
    ringfire_page_notice: function (text) {
        if (Module['onNotice']) Module['onNotice'](UTF8ToString(text));
    },

    // Whether the drawing buffer may go below the device's resolution when frames are slow (the default).
    ringfire_page_adaptive_resolution: function () {
        return Module['adaptiveResolution'] === false ? 0 : 1;
    },

    // The game cannot start (no WebGL 2 context): the page shows why.
    ringfire_page_start_failure: function (text) {
        if (Module['onStartFailure']) Module['onStartFailure'](UTF8ToString(text));
    },
});
