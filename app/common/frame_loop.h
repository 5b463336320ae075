#pragma once

class Renderer;
class World;

/// One frame of the game, the same for every front end (the desktop loop, emscripten's main loop): the World
/// takes the screen size, runs `World::Frame(dt)`, then the renderer (if any) draws it into the current
/// framebuffer of newWidth x newHeight pixels.
void RunFrame(World& newWorld, Renderer* newRenderer, float newDt, int newWidth, int newHeight);
/// `newCount` frames of `newDt` each (at least one), drawn once after the last: a slow display's frame.
void RunFrames(World& newWorld, Renderer* newRenderer, int newCount, float newDt, int newWidth,
               int newHeight);
