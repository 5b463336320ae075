/*
 * Steps the world by one frame, or by several with a single drawing after the last; RunFrame
 * passes a changed size to the world before stepping, so the step already sees it.
 */
#include "app/common/frame_loop.h"

#include "platform/world.h"
#include "render/renderer.h"

void RunFrame(World& newWorld, Renderer* newRenderer, float newDt, int newWidth, int newHeight) {
    // A minimised window reports a zero size: keep the last layout rather than divide by nothing.
    if (newWidth > 0 && newHeight > 0 &&
        (newWorld.ScreenWidth() != float(newWidth) || newWorld.ScreenHeight() != float(newHeight)))
        newWorld.SetScreenSize(float(newWidth), float(newHeight));
    newWorld.Frame(newDt);
    if (newRenderer && newWidth > 0 && newHeight > 0) newRenderer->Draw(newWorld, newWidth, newHeight);
}

void RunFrames(World& newWorld, Renderer* newRenderer, int newCount, float newDt, int newWidth,
               int newHeight) {
    // Starts at 1 because the last frame runs below with the renderer: a count of 3 gives two
    // undrawn frames and one drawn, and 0 still runs one.
    for (int i = 1; i < newCount; ++i) RunFrame(newWorld, nullptr, newDt, newWidth, newHeight);
    RunFrame(newWorld, newRenderer, newDt, newWidth, newHeight);
}
