/*
 * Sets up GTK, GLFW, an OpenGL 3.3 core window and an ImGui context, then runs the window loop
 * until the application closes the window. The guard objects are destroyed in reverse order on
 * every return, so the application, the recorder and the cursors go first, then the ImGui renderer
 * and context, then the window, then GLFW. Each pass of the loop sleeps until there is input, a
 * due repaint request, an exposure or an owed frame. It then passes one input frame through the
 * application's filter and the feeder into ImGui, draws and swaps. frames_owed keeps frames coming
 * briefly after input and while ImGui layouts settle.
 */
#include "platform/runner.hpp"

// libepoxy first: it refuses to follow another GL header.
#include <epoxy/gl.h>

#include <backends/imgui_impl_opengl3.h>
#include <gtk/gtk.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/event_wait.hpp"
#include "platform/glfw.hpp"
#include "platform/imgui_input.hpp"
#include "platform/input_recorder.hpp"
#include "platform/layout_settling.hpp"
#include "platform/mouse_cursors.hpp"
#include "platform/quick_key_presses.hpp"

namespace platform {

namespace {

// Auto-sized windows settle one frame late, so input is followed by a few
// more frames.
constexpr int extra_frames_after_input = 2;
// ImGui refuses a zero time step; a clock that did not move counts this much.
constexpr float min_frame_seconds = 1.0f / 10000.0f;
// A core 3.3 context refuses the backend's default "#version 130" shaders.
constexpr const char* glsl_version = "#version 330 core";

// Filled by GLFW's error callback; glfw_failure turns it into the cause of an error.
std::string last_glfw_error;

// A null description is stored as an empty string.
void remember_glfw_error(int, const char* description) { last_glfw_error = description ? description : ""; }

base::Error glfw_failure(std::string sentence) {
    // When no GLFW error was recorded, the error is the sentence alone; otherwise the GLFW text
    // becomes the cause, with the sentence as its context.
    if (last_glfw_error.empty()) return base::Error(std::move(sentence));
    return base::Error(last_glfw_error).context(std::move(sentence));
}

struct GlfwSession {
    GlfwSession() = default;
    GlfwSession(const GlfwSession&) = delete;
    GlfwSession& operator=(const GlfwSession&) = delete;
    ~GlfwSession() { glfwTerminate(); }
};

struct WindowHandle {
    GLFWwindow* window;
    explicit WindowHandle(GLFWwindow* w) : window(w) {}
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;
    ~WindowHandle() { glfwDestroyWindow(window); }
};

struct ImGuiSession {
    ImGuiSession() { ImGui::CreateContext(); }
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;
    ~ImGuiSession() {
        // renderer_ready is set only after ImGui_ImplOpenGL3_Init succeeds, so a failed init skips
        // the renderer shutdown.
        if (renderer_ready) ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    bool renderer_ready = false;
};

float seconds_between(MonotonicTime from, MonotonicTime to) {
    return std::chrono::duration<float>(to - from).count();
}

void configure_io(ImGuiIO& io, GLFWwindow* window) {
    io.IniFilename = nullptr;  // widget memory lives for the run only
    io.LogFilename = nullptr;
    io.BackendPlatformName = "inkvale_glfw";
    io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
    configure_imgui_keys(io);
    io.ClipboardUserData = window;
    io.SetClipboardTextFn = [](void* user_data, const char* text) {
        glfwSetClipboardString(static_cast<GLFWwindow*>(user_data), text);
    };
    io.GetClipboardTextFn = [](void* user_data) { return glfwGetClipboardString(static_cast<GLFWwindow*>(user_data)); };
}

void update_window_facts(GuiContext& gui, ImGuiIO& io, GLFWwindow* window) {
    int width = 0;
    int height = 0;
    int fb_width = 0;
    int fb_height = 0;
    glfwGetWindowSize(window, &width, &height);
    glfwGetFramebufferSize(window, &fb_width, &fb_height);
    io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    // A zero size, such as a minimized window's, keeps the previous scale instead of dividing by
    // zero.
    if (width > 0 && height > 0) {
        // A window of 800×600 points with a 1600×1200 framebuffer gives a scale of 2 on each axis.
        io.DisplayFramebufferScale = {static_cast<float>(fb_width) / static_cast<float>(width),
                                      static_cast<float>(fb_height) / static_cast<float>(height)};
    }
    float x_scale = 1.0f;
    float y_scale = 1.0f;
    glfwGetWindowContentScale(window, &x_scale, &y_scale);
    // Only the horizontal content scale is used.
    gui.ui_scale = x_scale;
    gui.window_focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
}

void paint(GLFWwindow* window, const std::array<float, 4>& clear) {
    int fb_width = 0;
    int fb_height = 0;
    glfwGetFramebufferSize(window, &fb_width, &fb_height);
    glViewport(0, 0, fb_width, fb_height);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// How long the loop may sleep: not at all while frames are owed, until the
// next requested frame otherwise.
std::optional<std::chrono::milliseconds> sleep_limit(bool frame_owed, const RepaintScheduler& repaint,
                                                     MonotonicTime now) {
    // While frames are owed, the wait returns at once.
    if (frame_owed) return std::chrono::milliseconds(0);
    const auto deadline = repaint.deadline();
    // With no pending request, no limit is passed.
    if (!deadline) return std::nullopt;
    // Rounding up keeps the loop from waking just before the deadline, when take_due would still
    // be false; a deadline 2.3 ms away gives 3 ms, and one already past gives 0.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now), std::chrono::milliseconds(0));
}

}  // namespace

base::Result<void> run_window(const WindowOptions& options, Clocks clocks, const ApplicationBuilder& build) {
    // Number formatting must not follow the user's locale.
    gtk_disable_setlocale();
    if (!gtk_init_check(nullptr, nullptr)) return base::fail("GTK could not connect to the display");

    glfwSetErrorCallback(remember_glfw_error);
    // The error callback is installed before glfwInit, so a failed init is recorded too.
    if (!glfwInit()) return std::unexpected(glfw_failure("The window system could not be started"));
    // Created only after a successful glfwInit, so glfwTerminate runs on every later return.
    const GlfwSession glfw;

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);  // sizes are points
    glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_name.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_name.c_str());
    GLFWwindow* created = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!created) return std::unexpected(glfw_failure("The window could not be opened with OpenGL 3.3"));
    const WindowHandle handle(created);
    GLFWwindow* window = handle.window;

    float x_scale = 1.0f;
    float y_scale = 1.0f;
    glfwGetWindowContentScale(window, &x_scale, &y_scale);
    // The minimum size is given in points; at a content scale of 1.5, min_width 400 becomes 600.
    glfwSetWindowSizeLimits(window, static_cast<int>(std::lround(static_cast<float>(options.min_width) * x_scale)),
                            static_cast<int>(std::lround(static_cast<float>(options.min_height) * y_scale)),
                            GLFW_DONT_CARE, GLFW_DONT_CARE);
    if (!options.icon.rgba.empty()) {
        // GLFWimage takes a non-const pixel pointer.
        GLFWimage icon{options.icon.width, options.icon.height,
                       const_cast<unsigned char*>(options.icon.rgba.data())};  // GLFW copies it
        glfwSetWindowIcon(window, 1, &icon);
    }
    glfwMakeContextCurrent(window);
    // A swap interval of 1 ties buffer swaps to the display's refresh.
    glfwSwapInterval(1);

    ImGuiSession imgui;
    ImGuiIO& io = ImGui::GetIO();
    configure_io(io, window);
    if (!ImGui_ImplOpenGL3_Init(glsl_version)) return base::fail("The OpenGL 3.3 renderer could not be set up");
    imgui.renderer_ready = true;

    GuiContext gui;
    // wake_event_wait lets a request made on another thread interrupt wait_for_events.
    gui.repaint = std::make_shared<RepaintScheduler>(clocks.monotonic, wake_event_wait);
    gui.clocks = clocks;
    // These are declared after the ImGui session, so they are destroyed before it and before the
    // window, while GLFW still works.
    InputRecorder recorder(window);
    MouseCursors cursors(window);
    ImGuiInputFeeder feeder;
    QuickKeyPresses quick_presses;
    update_window_facts(gui, io, window);
    // Window facts are read before build, so the application starts with the real scale and focus.
    std::unique_ptr<ApplicationHooks> app = build(gui);

    MonotonicTime last_frame = clocks.monotonic();
    MonotonicTime last_ui_save = last_frame;
    std::optional<float> previous_frame_seconds;
    int frames_owed = 1 + extra_frames_after_input;  // the first frame, then its settling frames
    for (;;) {
        // Input changes the feeder held back need frames of their own.
        const bool waiting = feeder.has_waiting_changes();
        wait_for_events(
            sleep_limit(frames_owed > 0 || waiting || recorder.has_input(), *gui.repaint, clocks.monotonic()));
        // Must run before glfwPollEvents, which reads the X events it reorders.
        quick_presses.separate_queued_presses();
        glfwPollEvents();
        const MonotonicTime frame_start = clocks.monotonic();
        const bool input = recorder.has_input() || waiting;
        const bool requested = gui.repaint->take_due(frame_start);
        const bool exposed = recorder.take_redraw_needed();
        // Nothing to draw: the loop goes back to waiting.
        if (!input && !requested && !exposed && frames_owed == 0) continue;
        // Input resets the count to 2; after it, idle passes draw with 2→1 and 1→0, and the next
        // idle pass is skipped.
        frames_owed = input ? extra_frames_after_input : std::max(frames_owed - 1, 0);

        // Only the oldest frame is taken; any later frames keep has_input true, so the next wait
        // returns at once.
        gui.input = recorder.take();
        // Both flags are lowered each frame, so the application has to set them again on the frame
        // it means.
        gui.cancel_close = false;
        gui.close_window = false;
        update_window_facts(gui, io, window);
        // The filter runs before the feeder, so swallowed presses never reach ImGui.
        app->filter_raw_input(gui.input);
        feeder.apply(gui.input, io);
        // When the clock did not move, 0 s becomes 0.0001 s.
        io.DeltaTime = std::max(seconds_between(last_frame, frame_start), min_frame_seconds);
        last_frame = frame_start;

        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        app->update_frame(gui, FrameInfo{previous_frame_seconds});
        ImGui::Render();
        // A window or table that appeared on this frame, whatever brought it,
        // gets the frames that lay it out.
        if (imgui_layout_settling()) frames_owed = std::max(frames_owed, 1);
        cursors.update();
        paint(window, app->background_clear_color());
        // Measured before the swap, so the wait for the display is left out; the next frame
        // receives it through FrameInfo.
        previous_frame_seconds = seconds_between(frame_start, clocks.monotonic());
        glfwSwapBuffers(window);

        // UI state is saved once each interval has passed, measured from frame start times.
        if (frame_start - last_ui_save >= app->ui_state_save_interval()) {
            app->save_ui_state();
            last_ui_save = frame_start;
        }
        // The window closes when the application asks, or when the user asked and the application
        // did not cancel it.
        if (gui.close_window || (gui.input.close_requested && !gui.cancel_close)) break;
    }

    // A last save and shutdown run before the ImGui and window guards are destroyed.
    app->save_ui_state();
    app->shutdown(true);
    app.reset();  // its textures go while the OpenGL context is still current
    return {};
}

}  // namespace platform
