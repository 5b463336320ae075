// The web page's entry point (emscripten only): the same World, content, renderer and per-frame save as the
// native window, driven by the browser's animation frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "app/common/frame_loop.h"
#include "app/common/frame_pacing.h"
#include "app/web/canvas.h"
#include "app/web/input.h"
#include "app/web/page.h"
#include "app/web/safe_area.h"
#include "content/register.h"
#include "game/feedback.h"
#include "platform/audio_openal.h"
#include "platform/world.h"
#include "progress/save_system.h"
#include "render/renderer.h"

namespace {

// The drawing buffer never goes below this many pixels per CSS pixel, however slow the frames: past it text
// blurs more than a smoother frame rate is worth.
constexpr double kFewestPixelsPerCssPixel = 0.6;

// The data folder comes from ringfire_pre.js (where IndexedDB is mounted) as --data-dir DIR.
std::string DataDirectory(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--data-dir") return argv[i + 1];
    }
    return "/ringfire";
}

// Everything the page's game is made of; it lives as long as the page.
struct WebGame {
    OpenAlAudioDevice audio;  // emscripten's OpenAL over Web Audio; outlives the World that plays on it
    World world;
    WebCanvas canvas;
    WebInput input{world.GetInput(), canvas};
    WebPage page{[this](bool newHidden) { OnVisibility(newHidden); }};
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    Renderer renderer;
    bool contextLost = false;  // the browser took the GPU context away (memory pressure, a GPU reset)
    double lastFrameMs = 0.0;
    // Below 30 frames a second the page draws at a fraction of the device's pixels (unless the page asks for
    // full resolution always, as the browser tests do).
    bool adaptiveResolution = WebPage::AdaptiveResolution();
    ResolutionGovernor governor{
        std::min(1.0, kFewestPixelsPerCssPixel / std::max(1.0, emscripten_get_device_pixel_ratio()))};
    double drawScale = 1.0;  // the governor's choice, taken up while no finger is on the screen

    // D5: the page hidden is the social SDK hiding the game (time scale 0); shown again, it shows it.
    void OnVisibility(bool newHidden) {
        if (newHidden) {
            world.Social().Hide();
        } else {
            world.Social().Show();
        }
        lastFrameMs = 0.0;  // the time away is not one long frame
        governor.Restart();
    }

    bool CreateContext(std::string& newError) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;  // an opaque canvas composites faster
        // At two or more device pixels per CSS pixel edges look smooth already, and multisampling a phone's
        // three-million-pixel canvas would cost more fill than it gives.
        attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
        attributes.depth = EM_TRUE;
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        context = emscripten_webgl_create_context("#canvas", &attributes);
        if (context <= 0) {
            newError = "Ringfire needs WebGL 2, and this browser could not make a WebGL 2 context.";
            return false;
        }
        emscripten_webgl_make_context_current(context);
        emscripten_set_webglcontextlost_callback("#canvas", this, EM_TRUE, OnContextLost);
        emscripten_set_webglcontextrestored_callback("#canvas", this, EM_TRUE, OnContextRestored);
        return renderer.Create(newError);
    }

    // While the context is lost the game goes on (and saves) undrawn; returning true asks for it back.
    static EM_BOOL OnContextLost(int, const void*, void* newGame) {
        static_cast<WebGame*>(newGame)->contextLost = true;
        return EM_TRUE;
    }

    // A restored context holds none of the old programs, buffers or textures: the renderer starts afresh.
    static EM_BOOL OnContextRestored(int, const void*, void* newGame) {
        WebGame& game = *static_cast<WebGame*>(newGame);
        game.renderer.Destroy();
        std::string error;
        if (!game.renderer.Create(error)) {
            WebPage::ShowStartFailure("Ringfire cannot draw any more: " + error + ". Reload the page.");
            return EM_TRUE;
        }
        game.contextLost = false;
        return EM_TRUE;
    }

    // Wall time since the last animation frame; the first one (and the first after the page was hidden)
    // counts as 1/60 s and is no measure of drawing speed.
    double FrameSeconds(bool& outMeasured) {
        const double nowMs = emscripten_get_now();
        outMeasured = lastFrameMs > 0.0;
        const double seconds = outMeasured ? (nowMs - lastFrameMs) / 1000.0 : 1.0 / 60.0;
        lastFrameMs = nowMs;
        return seconds;
    }

    void Frame() {
        bool measured = false;
        const double seconds = FrameSeconds(measured);
        if (adaptiveResolution && measured && !contextLost) governor.AddFrame(seconds);
        // A touch is held in the pixels of the resolution it began in: a new one waits until every finger has
        // lifted and its touch is gone, or a tap would land beside the button in the new layout.
        if (!input.AnyFingerDown() && world.GetInput().TouchCount() == 0) drawScale = governor.Scale();
        canvas.Update(drawScale);  // follows rotation and resizing before the frame is laid out
        const WebCanvasSize size = canvas.Size();
        ApplyWebSafeInsets(world, size.width, size.height);
        // D47: a slow frame runs as several steps, so the game clock keeps its pace.
        const FrameSteps steps = SplitFrameTime(seconds);
        RunFrames(world, contextLost ? nullptr : &renderer, steps.count, static_cast<float>(steps.seconds),
                  size.width, size.height);
        page.FirstFrameShown();
        page.ShowNotices(SaveSystem::Notices());
    }
};

void RunWebFrame(void* newGame) {
    static_cast<WebGame*>(newGame)->Frame();
}

}  // namespace

int main(int argc, char** argv) {
    // The game lives until the page closes: the browser's main loop owns it from here on.
    auto* game = new WebGame;
    std::string error;
    if (!game->CreateContext(error)) {
        WebPage::ShowStartFailure(error);
        return 1;
    }
    game->world.GetAudio().SetDevice(&game->audio);
    SaveSystem::SetDirectory(DataDirectory(argc, argv));
    game->canvas.Update();
    const WebCanvasSize size = game->canvas.Size();
    game->world.SetScreenSize(static_cast<float>(size.width), static_cast<float>(size.height));
    RegisterContent(game->world);
    CreateScene(game->world);
    // The page shows notices in its own bar over the game.
    if (GameObject* interface = game->world.Find("PlayerInterface")) {
        if (auto* feedback = interface->GetComponent<Feedback>()) feedback->showNotices = false;
    }
    if (WebPage::IsHidden()) game->OnVisibility(true);  // opened in a background tab
    emscripten_set_main_loop_arg(RunWebFrame, game, 0, EM_FALSE);
    return 0;
}
