// Taps of one key sent within one millisecond reach GLFW as separate presses,
// while an input method's copy of a press still counts once. Run in a forked
// child on a private Xvfb, so that GLFW's X state stays out of the test process.

#include "platform/quick_key_presses.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display_child.hpp"
#include "platform/glfw.hpp"
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

int quick_presses_seen = 0;

// X events as the server sends them: `pattern` is a word of 'p' (press) and
// 'r' (release) of the S key, all at one X time.
void queue_s_key_events(GLFWwindow* window, const std::string& pattern) {
    Display* display = glfwGetX11Display();
    std::vector<XEvent> events;
    for (const char kind : pattern) {
        XEvent event{};
        event.xkey.type = kind == 'p' ? KeyPress : KeyRelease;
        event.xkey.display = display;
        event.xkey.window = glfwGetX11Window(window);
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.time = 5000;
        event.xkey.keycode = XKeysymToKeycode(display, XK_s);
        event.xkey.same_screen = True;
        events.push_back(event);
    }
    for (auto event = events.rbegin(); event != events.rend(); ++event) XPutBackEvent(display, &*event);
}

// Child exit codes: the number of presses GLFW reported for each pattern,
// one decimal digit each; 9 when no window opened.
int run_quick_press_child(const std::string& display_name) {
    setenv("DISPLAY", display_name.c_str(), 1);
    if (!glfwInit()) return 9;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    GLFWwindow* window = glfwCreateWindow(100, 100, "quick presses", nullptr, nullptr);
    if (window == nullptr) return 9;
    glfwSetKeyCallback(window, [](GLFWwindow*, int, int, int action, int) {
        if (action == GLFW_PRESS) ++quick_presses_seen;
    });
    platform::QuickKeyPresses quick_presses;
    int digits = 0;
    // Three taps; then a press with the copy an input method sends back, and its release.
    for (const std::string pattern : {"prprpr", "pprr"}) {
        quick_presses_seen = 0;
        queue_s_key_events(window, pattern);
        quick_presses.separate_queued_presses();
        glfwPollEvents();
        digits = digits * 10 + quick_presses_seen;
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return digits;
}

TEST(QuickKeyPresses, TapsWithinOneMillisecondAreEachAPress) {
    std::optional<int> exit_code;
    test_support::run_on_private_display(run_quick_press_child, 60s, exit_code);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(exit_code) << "the child did not finish";
    EXPECT_EQ(*exit_code, 31) << "three taps, then one press with its input method copy";
}

}  // namespace
