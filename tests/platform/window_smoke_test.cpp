// Starts the real program on a private Xvfb display and closes it the way a
// user does, through the window manager's close request.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/process_support.hpp"

// Xlib last: its macros (None, Status, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test_support::Child;
using test_support::VirtualDisplay;

// Generous: the test build runs under AddressSanitizer with software OpenGL.
constexpr auto startup_limit = std::chrono::seconds(120);
constexpr auto exit_limit = std::chrono::seconds(60);
constexpr auto poll_pause = std::chrono::milliseconds(50);

// Folders the program may write to, removed afterwards.
struct TemporaryHome {
    fs::path path = fs::temp_directory_path() / ("inkvale-smoke-" + std::to_string(getpid()));
    TemporaryHome() { fs::create_directories(path); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    ~TemporaryHome() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::optional<std::string> window_name(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return std::nullopt;
    std::string copy = name;
    XFree(name);
    return copy;
}

// The viewable top-level window titled exactly `title`.
std::optional<Window> find_window(Display* display, const std::string& title) {
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (window_name(display, children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

// True when the window's area of the screen holds anything but black.
bool window_painted(Display* display, const XWindowAttributes& attributes) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), attributes.x, attributes.y,
                              static_cast<unsigned int>(attributes.width), static_cast<unsigned int>(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    bool painted = false;
    for (int y = 0; y < attributes.height && !painted; y += 7) {
        for (int x = 0; x < attributes.width && !painted; x += 7) painted = XGetPixel(image, x, y) != 0;
    }
    XDestroyImage(image);
    return painted;
}

// The colour of one pixel of the screen as 0xRRGGBB.
unsigned long screen_pixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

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

void send_close_request(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The real program on its own Xvfb display, with its folders in a temporary home.
class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        const auto xvfb = test_support::find_on_path("Xvfb");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
        virtual_display_ = std::make_unique<VirtualDisplay>(*xvfb);
        ASSERT_FALSE(virtual_display_->name().empty()) << "Xvfb did not report a display";
        for (const auto until = Clock::now() + std::chrono::seconds(30); !connection_ && Clock::now() < until;) {
            connection_.reset(XOpenDisplay(virtual_display_->name().c_str()));
            if (!connection_) std::this_thread::sleep_for(poll_pause);
        }
        ASSERT_NE(connection_, nullptr);
        program_ = std::make_unique<Child>(
            std::vector<std::string>{INKVALE_PROGRAM},
            std::vector<std::string>{"DISPLAY=" + virtual_display_->name(), "ASAN_OPTIONS=detect_leaks=0",
                                     "GSETTINGS_BACKEND=memory", "LIBGL_ALWAYS_SOFTWARE=1",
                                     "HOME=" + home_.path.string(), "LOCALAPPDATA=" + (home_.path / "local").string(),
                                     "XDG_DATA_HOME=" + (home_.path / "data").string()});
        ASSERT_TRUE(program_->started());
    }

    std::unique_ptr<VirtualDisplay> virtual_display_;
    std::unique_ptr<Display, decltype(&XCloseDisplay)> connection_{nullptr, XCloseDisplay};
    TemporaryHome home_;
    std::unique_ptr<Child> program_;
};

TEST_F(WindowSmoke, OpensTheWindowPaintsAndExitsCleanlyOnCloseRequest) {
    Display* display = connection_.get();
    Child& program = *program_;
    std::optional<Window> window;
    XWindowAttributes attributes{};
    bool painted = false;
    for (const auto until = Clock::now() + startup_limit; Clock::now() < until && !program.poll_exit();) {
        if (!window) window = find_window(display, "Inkvale");
        if (window && XGetWindowAttributes(display, *window, &attributes) && window_painted(display, attributes)) {
            painted = true;
            break;
        }
        std::this_thread::sleep_for(poll_pause);
    }
    ASSERT_FALSE(program.poll_exit()) << "the program ended before its window showed";
    ASSERT_TRUE(window) << "no window titled \"Inkvale\"";
    EXPECT_EQ(attributes.width, 1280);
    EXPECT_EQ(attributes.height, 760);
    EXPECT_TRUE(painted) << "the window stayed black";

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display, *window, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 1100);
    EXPECT_EQ(hints.min_height, 720);
    EXPECT_EQ(cardinal_property(display, *window, "_NET_WM_ICON"), (std::vector<long>{256, 256}));

    send_close_request(display, *window);
    const auto status = program.wait_exit(exit_limit);
    ASSERT_TRUE(status) << "the program did not exit after the close request";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST_F(WindowSmoke, TheStartUpOverlayGivesWayToTheFrame) {
    Display* display = connection_.get();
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
    std::optional<Window> window;
    XWindowAttributes attributes{};
    bool overlay_seen = false;
    bool frame_seen = false;
    for (const auto until = Clock::now() + startup_limit; Clock::now() < until && !program_->poll_exit();) {
        if (!window) window = find_window(display, "Inkvale");
        if (window && XGetWindowAttributes(display, *window, &attributes)) {
            // A corner of the window: the overlay's ground first, then the top bar.
            const unsigned long corner = screen_pixel(display, attributes.x + 4, attributes.y + 4);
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
    if (window) send_close_request(display, *window);
    EXPECT_TRUE(program_->wait_exit(exit_limit));
}

}  // namespace
