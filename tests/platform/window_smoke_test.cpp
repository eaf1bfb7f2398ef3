// Starts the real program on a private Xvfb display and closes it the way a
// user does, through the window manager's close request.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_session.hpp"

// Xlib last: its macros (None, Status, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
using test_support::exit_limit;
using test_support::find_window;
using test_support::send_close_request;
using test_support::startup_limit;
using test_support::WindowPlace;

std::vector<long> cardinal_property(Display* display, Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 2, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

// The program started with no arguments.
class WindowSmoke : public test_support::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(start_program().started());
    }
};

TEST_F(WindowSmoke, OpensTheWindowPaintsAndExitsCleanlyOnCloseRequest) {
    const std::optional<WindowPlace> window = wait_for_window();
    ASSERT_FALSE(program().poll_exit()) << "the program ended before its window showed";
    ASSERT_TRUE(find_window(display(), "Inkvale")) << "no window titled \"Inkvale\"";
    ASSERT_TRUE(window) << "the window stayed black";
    EXPECT_EQ(window->width, 1280);
    EXPECT_EQ(window->height, 760);

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display(), window->id, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 1100);
    EXPECT_EQ(hints.min_height, 720);
    EXPECT_EQ(cardinal_property(display(), window->id, "_NET_WM_ICON"), (std::vector<long>{256, 256}));

    close_and_expect_clean_exit(*window);
}

TEST_F(WindowSmoke, TheStartUpOverlayGivesWayToTheFrame) {
    constexpr unsigned long overlay_ground = 0x14181C;  // (20, 24, 28)
    // Each channel between the two colours: the overlay's ground, maybe already fading into the frame.
    const auto between = [](unsigned long colour, unsigned long low, unsigned long high) {
        for (int shift : {0, 8, 16}) {
            const unsigned long c = (colour >> shift) & 0xFF;
            if (c < ((low >> shift) & 0xFF) || c > ((high >> shift) & 0xFF)) return false;
        }
        return true;
    };
    constexpr unsigned long top_bar_fill = 0x292B2F;    // (41, 43, 47)
    std::optional<WindowPlace> window;
    bool overlay_seen = false;
    bool frame_seen = false;
    for (const auto until = Clock::now() + startup_limit; Clock::now() < until && !program().poll_exit();) {
        if (!window) window = find_window(display(), "Inkvale");
        if (window) {
            // A corner of the window: the overlay's ground first, then the top bar.
            const unsigned long corner = test_support::screen_pixel(display(), window->x + 4, window->y + 4);
            if (corner != top_bar_fill && between(corner, overlay_ground, top_bar_fill)) overlay_seen = true;
            if (corner == top_bar_fill) {
                frame_seen = true;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(frame_seen) << "the frame never showed";
    EXPECT_TRUE(overlay_seen) << "the start-up overlay never showed";
    if (window) send_close_request(display(), window->id);
    EXPECT_TRUE(program().wait_exit(exit_limit));
}

}  // namespace
