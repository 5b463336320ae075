#pragma once

// Web build only: the page's canvas, kept at device-pixel resolution.

/// The canvas's drawing-buffer size in device pixels.
struct WebCanvasSize {
    int width = 0;
    int height = 0;

    bool operator==(const WebCanvasSize&) const = default;
};

/// Follows the canvas's size on the page (rotation, resizing, zoom).
class WebCanvas {
public:
    /// Matches the drawing buffer to the canvas's CSS size times the device pixel ratio; returns true when
    /// the size changed since the last call (so the renderer and the screen layout follow).
    bool Update();

    WebCanvasSize Size() const { return size; }
    /// Device pixels per CSS pixel along each axis, for turning page coordinates into screen pixels.
    float ScaleX() const { return scaleX; }
    float ScaleY() const { return scaleY; }

private:
    WebCanvasSize size;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
