#pragma once

/// Game time of the current World, for code that has no World at hand (all read World::Current()).
/// Game code never reads a clock: time is what World::Frame was given.
namespace Time {
/// Scaled frame time of the current frame in seconds (frame time × time scale).
float DeltaTime();
/// Scaled time since the World started, in seconds.
float SinceStart();
/// The global time scale (1 normally; 0 stands every timer and routine still).
float Scale();
void SetScale(float newScale);
/// Frames run so far; 1 during the first World::Frame.
long long FrameCount();
}  // namespace Time
