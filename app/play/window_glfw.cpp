/*
 * Opens one GLFW window with an OpenGL ES 3.0 context and turns the left mouse button into a
 * pointer state the game can take frame by frame. Create stores `this` as the window's user
 * pointer, and the static mouse callbacks read it back to reach the object. PollEvents lets GLFW
 * run those callbacks, which fill `pointer`; TakePointer then hands out a copy and clears the two
 * edge flags. Apart from Destroy, the public methods pass `window` to GLFW unchecked, so they need
 * a Create that succeeded.
 */
#include "app/play/window_glfw.h"

#include <GLFW/glfw3.h>

namespace {

// The last GLFW error explains a failed Create.
std::string LastGlfwError() {
    const char* description = nullptr;
    // Reading the error also clears it, so this gives a reason only once per failure.
    glfwGetError(&description);
    return description ? description : "no reason given";
}

}  // namespace

GameWindow::~GameWindow() {
    Destroy();
}

bool GameWindow::Create(int newWidth, int newHeight, const char* newTitle, std::string& newError) {
    if (!glfwInit()) {
        newError = "cannot open a window (" + LastGlfwError() + ")";
        return false;
    }
    // Set before the window exists, so that Destroy ends GLFW even when glfwCreateWindow fails.
    initialised = true;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    window = glfwCreateWindow(newWidth, newHeight, newTitle, nullptr, nullptr);
    if (!window) {
        // The reason is read before Destroy, whose GLFW calls could replace or drop it.
        newError = "cannot open an OpenGL ES 3.0 window (" + LastGlfwError() + ")";
        Destroy();
        return false;
    }
    glfwMakeContextCurrent(window);
    // Acts on the current context, so it must follow glfwMakeContextCurrent; 1 ties each swap to a
    // screen refresh.
    glfwSwapInterval(1);
    // Set before the callbacks are installed, because they use the pointer without a null check.
    glfwSetWindowUserPointer(window, this);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetKeyCallback(window, OnKey);
    return true;
}

void GameWindow::Destroy() {
    // The window goes before the library does. Both members are reset, so the destructor may run
    // this again after an explicit Destroy.
    if (window) glfwDestroyWindow(window);
    window = nullptr;
    if (initialised) glfwTerminate();
    initialised = false;
}

bool GameWindow::ShouldClose() const {
    return glfwWindowShouldClose(window) != 0;
}

void GameWindow::PollEvents() {
    glfwPollEvents();
}

PointerState GameWindow::TakePointer() {
    PointerState taken = pointer;
    // `down` and the position persist. A click that begins and ends between two calls still shows
    // as pressed and released, with `down` false.
    pointer.pressed = pointer.released = false;
    return taken;
}

void GameWindow::SwapBuffers() {
    glfwSwapBuffers(window);
}

int GameWindow::FramebufferWidth() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    return width;
}

int GameWindow::FramebufferHeight() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    return height;
}

bool GameWindow::IsIconified() const {
    return glfwGetWindowAttrib(window, GLFW_ICONIFIED) != 0;
}

void GameWindow::OnMouseButton(GLFWwindow* newWindow, int newButton, int newAction, int newMods) {
    (void)newMods;
    if (newButton != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<GameWindow*>(glfwGetWindowUserPointer(newWindow));
    double x = 0, y = 0;
    glfwGetCursorPos(newWindow, &x, &y);
    self->UpdatePointerPosition(x, y);
    if (newAction == GLFW_PRESS) {
        self->pointer.down = true;
        self->pointer.pressed = true;
    } else if (newAction == GLFW_RELEASE) {
        self->pointer.down = false;
        self->pointer.released = true;
    }
}

void GameWindow::OnKey(GLFWwindow* newWindow, int newKey, int newScancode, int newAction, int newMods) {
    (void)newScancode;
    (void)newMods;
    if (newKey == GLFW_KEY_ESCAPE && newAction == GLFW_PRESS) glfwSetWindowShouldClose(newWindow, GLFW_TRUE);
}

void GameWindow::OnCursor(GLFWwindow* newWindow, double newX, double newY) {
    static_cast<GameWindow*>(glfwGetWindowUserPointer(newWindow))->UpdatePointerPosition(newX, newY);
}

// Cursor positions come in window units; on a high-density screen the framebuffer has more pixels.
void GameWindow::UpdatePointerPosition(double newX, double newY) {
    int windowWidth = 1, windowHeight = 1;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    // A window 540 units wide with 1080 framebuffer pixels gives a scale of 2, so x = 100 becomes
    // 200. A zero size falls back to 1 instead of dividing by zero.
    const float scaleX = windowWidth > 0 ? float(FramebufferWidth()) / float(windowWidth) : 1.0f;
    const float scaleY = windowHeight > 0 ? float(FramebufferHeight()) / float(windowHeight) : 1.0f;
    pointer.x = float(newX) * scaleX;
    pointer.y = float(newY) * scaleY;
}
