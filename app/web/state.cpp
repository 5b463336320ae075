// The page function ringfireState() (web/ringfire_page.js) reads: the state JSON of the running game.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/common/state_json.h"
#include "platform/game_object.h"
#include "platform/world.h"

/// The state JSON of the current World as text in memory the caller frees (Module._free). Beside the
/// command-line contract's keys it tells where the touch collector stands ("collector": [x, y, z]), so a
/// test can see a tap on the ground move it.
extern "C" EMSCRIPTEN_KEEPALIVE char* ringfire_state() {
    const World* world = World::Current();
    if (!world) return nullptr;
    nlohmann::ordered_json state = StateJson(*world, world->FrameCount());
    if (const GameObject* collector = world->Find("Collector")) {
        const Vec3 position = collector->Position();
        state["collector"] = {FloatJson(position.x), FloatJson(position.y), FloatJson(position.z)};
    } else {
        state["collector"] = nullptr;
    }
    // Invalid UTF-8 in a text is replaced rather than thrown over: the web build has no exceptions to catch.
    const std::string text = state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
