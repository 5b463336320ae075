/*
 * Links the program and the hosting page: Emscripten's visibility event comes in through a
 * callback, and a few JavaScript functions carry messages out. The callback gets the object's own
 * address as user data, so the object must stay in place while it is registered. The first-frame
 * flag and the last list of notices are remembered, so calls repeated every frame do not reach the
 * page again.
 */
#include "app/web/page.h"

#include <emscripten/html5.h>

#include <utility>

extern "C" {
// web/ringfire_library.js
void ringfire_page_first_frame();
void ringfire_page_start_failure(const char* newText);
void ringfire_page_clear_notices();
void ringfire_page_notice(const char* newText);
int ringfire_page_adaptive_resolution();
}

namespace {

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* newEvent, void* newUserData) {
    static_cast<WebPage*>(newUserData)->OnVisibility(newEvent->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebPage::WebPage(VisibilityHandler newOnVisibility) : onVisibility(std::move(newOnVisibility)) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
}

WebPage::~WebPage() {
    // Without this, a later event would call into a destroyed object.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

bool WebPage::IsHidden() {
    EmscriptenVisibilityChangeEvent status{};
    // A query that fails counts as visible.
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden != 0;
}

bool WebPage::AdaptiveResolution() {
    return ringfire_page_adaptive_resolution() != 0;
}

void WebPage::FirstFrameShown() {
    if (firstFrameShown) return;
    firstFrameShown = true;
    ringfire_page_first_frame();
}

void WebPage::ShowStartFailure(const std::string& newText) {
    ringfire_page_start_failure(newText.c_str());
}

void WebPage::ShowNotices(const std::vector<std::string>& newNotices) {
    if (newNotices == noticesShown) return;  // the usual frame: nothing new
    noticesShown = newNotices;
    ringfire_page_clear_notices();
    for (const std::string& notice : noticesShown) ringfire_page_notice(notice.c_str());
}
