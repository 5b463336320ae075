#pragma once

#include <string>

struct GLFWwindow;

/// What the mouse did since the last frame, in framebuffer pixels (origin top left): the mouse stands in for
/// one finger on a touch screen.
struct PointerState {
    bool down = false;      // the button is held now
    bool pressed = false;   // it went down since the last frame
    bool released = false;  // it went up since the last frame
    float x = 0, y = 0;
};

/// The native game window: an OpenGL ES 3.0 context through GLFW, resizable, with the mouse as a touch and
/// Escape to close. One window at a time per process (destroying it ends GLFW).
class GameWindow {
public:
    GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    /// Opens the window and makes its context current; false with a message in `newError` when there is no
    /// display or no GLES 3.0 driver.
    bool Create(int newWidth, int newHeight, const char* newTitle, std::string& newError);
    void Destroy();

    bool ShouldClose() const;
    /// Handles window events; the pointer gathers what the mouse did meanwhile.
    void PollEvents();
    /// Takes the pointer's events since the last call (pressed/released are cleared).
    PointerState TakePointer();
    void SwapBuffers();

    int FramebufferWidth() const;
    int FramebufferHeight() const;
    /// True while the window is minimised (the game counts as hidden then).
    bool IsIconified() const;

private:
    static void OnMouseButton(GLFWwindow* newWindow, int newButton, int newAction, int newMods);
    static void OnCursor(GLFWwindow* newWindow, double newX, double newY);
    static void OnKey(GLFWwindow* newWindow, int newKey, int newScancode, int newAction, int newMods);
    void UpdatePointerPosition(double newX, double newY);

    GLFWwindow* window = nullptr;
    PointerState pointer;
    bool initialised = false;
};
