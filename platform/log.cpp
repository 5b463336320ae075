/*
 * Both entry points hand their line to one function that picks the destination: a World's sink
 * receives the bare line without its level, while standard error gets the level as well.
 */
#include "platform/log.h"

#include <cstdio>
#include <string>

#include "platform/world.h"

namespace {

void Write(std::string_view level, std::string_view line) {
    const World* world = World::Current();
    if (world != nullptr && world->LogSink()) {
        world->LogSink()(line);
        return;
    }
    std::fprintf(stderr, "ringfire %.*s: %.*s\n", static_cast<int>(level.size()), level.data(),
                 static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Info(std::string_view newLine) {
    Write("info", newLine);
}

void Log::Error(std::string_view newLine) {
    Write("error", newLine);
}
