#pragma once

// Web build only: the page's canvas, drawn at device-pixel resolution or a fraction of it.

/// The canvas's drawing-buffer size in device pixels.
struct WebCanvasSize {
    int width = 0;
    int height = 0;

    bool operator==(const WebCanvasSize&) const = default;
};

/// Follows the canvas's size on the page (rotation, resizing, zoom).
class WebCanvas {
public:
    /// Matches the drawing buffer to the canvas's CSS size times the device pixel ratio times `newResolution`
    /// (a fraction in (0, 1]); returns true when the size changed since the last call (so the renderer and
    /// the screen layout follow).
    bool Update(double newResolution = 1.0);

    WebCanvasSize Size() const { return size; }
    /// Drawing-buffer pixels per CSS pixel along each axis, for turning page coordinates into screen pixels.
    float ScaleX() const { return scaleX; }
    float ScaleY() const { return scaleY; }

private:
    WebCanvasSize size;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
