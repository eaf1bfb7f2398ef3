/*
 * Drives the real program under a private Xvfb display for the window tests: it finds the
 * program's window by title, captures the screen through Xlib and sends input with xdotool.
 * ProgramTest::SetUp starts the display and opens an Xlib connection; start_program then spawns
 * the program with a home of the test's own. The wait_for_* methods poll until the window has
 * drawn, the picture stops changing, changes, or shows a colour, each giving up after
 * startup_limit or as soon as the program exits. The derived fixtures skip when xdotool is missing
 * and write a settings file that turns motion off.
 */
#include "platform/program_session.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/test_paths.hpp"

// Xlib last: its macros (None, Status, Bool) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_support {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each xdotool step is short; a step waiting for a window gives up after this.
constexpr auto xdotool_limit = std::chrono::seconds(60);
// The top bar's fill, which shows in the window's corner once the start-up
// overlay has gone (the reader's bar has the same fill).
constexpr unsigned long top_bar_fill = 0x292B2F;  // (41, 43, 47)
// Captures this far apart must agree before a frame counts as still: long
// enough for a frame that was asked for to have been drawn on a busy machine.
constexpr auto stillness_step = std::chrono::milliseconds(400);
// A frame counts as still when this many captures in a row are equal; with stillness_step between
// them that is about 800 ms with no change.
constexpr int still_captures = 3;

// XFetchName allocates the name, so it is copied and freed; a window without a name gives nullopt,
// which never equals a title.
std::optional<std::string> window_name(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return std::nullopt;
    std::string copy = name;
    XFree(name);
    return copy;
}

// The position of a channel's lowest bit in a pixel value.
int mask_shift(unsigned long mask) {
    // Shifts the mask right until its lowest bit is set; for example 0xFF0000 gives 16, and a zero
    // mask gives 0.
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// True when the window's area of the screen holds anything but black.
bool window_painted(Display* display, const WindowPlace& window) {
    // Reads from the root window, so the picture is what the screen shows at the window's place,
    // including anything drawn over it.
    XImage* image = XGetImage(display, DefaultRootWindow(display), window.x, window.y,
                              static_cast<unsigned int>(window.width), static_cast<unsigned int>(window.height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    bool painted = false;
    // Samples every 7th pixel of every 7th row and stops at the first non-zero one.
    for (int y = 0; y < window.height && !painted; y += 7) {
        for (int x = 0; x < window.width && !painted; x += 7) painted = XGetPixel(image, x, y) != 0;
    }
    XDestroyImage(image);
    return painted;
}

// An area of the screen as opaque RGBA; empty when it cannot be read.
compositor::RgbaBitmap capture_screen(Display* display, int x, int y, int width, int height) {
    compositor::RgbaBitmap bitmap;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned int>(width),
                              static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    if (!image) return bitmap;
    // Each channel is masked and shifted down to a byte; for example, with red_mask 0xFF0000 a
    // pixel 0x292B2F gives red 0x29, which is 41.
    const unsigned long masks[] = {image->red_mask, image->green_mask, image->blue_mask};
    bitmap = compositor::RgbaBitmap::zeroed(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const auto out = bitmap.pixel(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = static_cast<std::uint8_t>((pixel & masks[channel]) >> mask_shift(masks[channel]));
            }
            // Alpha is always 255 because the screen has no alpha of its own.
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return bitmap;
}

// True when some pixel inside `area` differs between the two pictures of the same size.
bool differs_in(const compositor::RgbaBitmap& a, const compositor::RgbaBitmap& b, const Area& area) {
    // Pictures of different sizes always count as different; otherwise the area is clipped to the
    // picture, so only its inside part is compared.
    if (a.width != b.width || a.height != b.height) return true;
    const int right = std::min(area.x + area.width, static_cast<int>(a.width));
    const int bottom = std::min(area.y + area.height, static_cast<int>(a.height));
    for (int y = std::max(area.y, 0); y < bottom; ++y) {
        for (int x = std::max(area.x, 0); x < right; ++x) {
            const auto ux = static_cast<std::uint32_t>(x);
            const auto uy = static_cast<std::uint32_t>(y);
            if (!std::ranges::equal(a.pixel(ux, uy), b.pixel(ux, uy))) return true;
        }
    }
    return false;
}

}  // namespace

// Searches only the root's direct children, in the bottom-to-top stacking order XQueryTree
// returns, and takes the first viewable one whose title matches exactly; its x and y are relative
// to the root and so are screen coordinates.
std::optional<WindowPlace> find_window(Display* display, const std::string& title) {
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) return std::nullopt;
    std::optional<WindowPlace> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (window_name(display, children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found = WindowPlace{children[i], attributes.x, attributes.y, attributes.width, attributes.height};
        }
    }
    if (children) XFree(children);
    return found;
}

unsigned long screen_pixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    // The mask keeps the low 24 bits so the value compares with 0xRRGGBB constants such as
    // top_bar_fill; an unreadable point gives 0, which is black.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

// Points outside the picture never match. rgb is 0xRRGGBB: channel 0 takes bits 16-23, channel 1
// bits 8-15 and channel 2 bits 0-7, so 0xCC6633 wants (204, 102, 51), each channel within
// tolerance.
bool shows_colour(const compositor::RgbaBitmap& frame, int x, int y, unsigned long rgb, int tolerance) {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= frame.width || static_cast<std::uint32_t>(y) >= frame.height) {
        return false;
    }
    const auto pixel = frame.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    for (int channel = 0; channel < 3; ++channel) {
        const int wanted = static_cast<int>((rgb >> (16 - 8 * channel)) & 0xFFu);
        if (std::abs(int{pixel[channel]} - wanted) > tolerance) return false;
    }
    return true;
}

// Takes the highest keycode that has no symbol at all and maps it to the Unicode keysym for
// code_point, which is 0x01000000 plus the code point; returns false when the map cannot be read
// or no keycode is spare.
bool bind_spare_key(Display* display, char32_t code_point) {
    int min_code = 0;
    int max_code = 0;
    XDisplayKeycodes(display, &min_code, &max_code);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(min_code), max_code - min_code + 1, &per_code);
    if (map == nullptr) return false;
    int spare = 0;
    for (int code = max_code; code >= min_code && spare == 0; --code) {
        const KeySym* syms = map + static_cast<std::ptrdiff_t>(code - min_code) * per_code;
        if (std::all_of(syms, syms + per_code, [](KeySym sym) { return sym == NoSymbol; })) spare = code;
    }
    XFree(map);
    if (spare == 0) return false;
    KeySym sym = 0x01000000 | static_cast<KeySym>(code_point);
    XChangeKeyboardMapping(display, spare, 1, &sym, 1);
    // XSync makes the server apply the new mapping before the caller sends any key.
    XSync(display, False);
    return true;
}

// Builds the WM_DELETE_WINDOW client message a window manager sends on a close click and sends it
// straight to the window.
void send_close_request(Display* display, WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // XFlush sends the event now; otherwise it could sit in Xlib's buffer while the caller waits
    // for the program to exit.
    XFlush(display);
}

void ProgramTest::CloseConnection::operator()(Display* connection) const { XCloseDisplay(connection); }

// A missing Xvfb skips the test instead of failing it; a missing xdotool is only recorded here,
// and the derived fixtures decide what to do about it.
void ProgramTest::SetUp() {
    const auto xvfb = find_on_path("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    xdotool_ = find_on_path("xdotool");
    virtual_display_ = std::make_unique<VirtualDisplay>(*xvfb);
    ASSERT_FALSE(virtual_display_->name().empty()) << "Xvfb did not report a display";
    // The server may not accept connections at the moment it reports its number, so opening is
    // retried for up to 30 s.
    for (const auto until = Clock::now() + std::chrono::seconds(30); !connection_ && Clock::now() < until;) {
        connection_.reset(XOpenDisplay(virtual_display_->name().c_str()));
        if (!connection_) std::this_thread::sleep_for(poll_pause);
    }
    ASSERT_NE(connection_, nullptr);
}

// Each extra entry overrides the inherited one: DISPLAY points at the test's server, HOME and the
// data folders point into the test's own home, rendering is forced to software, and leak detection
// is off.
Child& ProgramTest::start_program(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{program_path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    program_ = std::make_unique<Child>(
        argv, std::vector<std::string>{"DISPLAY=" + display_name(), "ASAN_OPTIONS=detect_leaks=0",
                                       "GSETTINGS_BACKEND=memory", "LIBGL_ALWAYS_SOFTWARE=1",
                                       "HOME=" + home().string(), "LOCALAPPDATA=" + (home() / "local").string(),
                                       "XDG_DATA_HOME=" + (home() / "data").string()});
    return *program_;
}

void ProgramTest::write_settings(const std::string& json) const {
    // The folder sits under home()/local, which start_program passes as LOCALAPPDATA;
    // recovery_folder uses the same base.
    const fs::path folder = home() / "local" / "Inkvale";
    fs::create_directories(folder);
    std::ofstream(folder / "settings.json") << json;
}

fs::path ProgramTest::recovery_folder() const { return home() / "local" / "Inkvale" / "recovery"; }

std::optional<WindowPlace> ProgramTest::wait_for_window() {
    // Stops early once the program has exited. A window that is mapped but still all black does
    // not count, so the caller always gets a window that has drawn at least once.
    for (const auto until = Clock::now() + startup_limit; Clock::now() < until && !program_->poll_exit();) {
        const auto window = find_window(display(), "Inkvale");
        if (window && window_painted(display(), *window)) return window;
        std::this_thread::sleep_for(poll_pause);
    }
    return std::nullopt;
}

compositor::RgbaBitmap ProgramTest::capture(const WindowPlace& window) {
    return capture_screen(display(), window.x, window.y, window.width, window.height);
}

std::optional<compositor::RgbaBitmap> ProgramTest::wait_for_still_frame(const WindowPlace& window) {
    std::optional<compositor::RgbaBitmap> previous;
    int agreeing = 0;
    for (const auto until = Clock::now() + startup_limit; Clock::now() < until && !program_->poll_exit();) {
        // While the corner does not show the top bar's fill, the start-up overlay is still up; the
        // last capture is dropped, so stillness is counted only after the overlay has gone.
        if (screen_pixel(display(), window.x + 4, window.y + 4) != top_bar_fill) {
            previous.reset();
            std::this_thread::sleep_for(poll_pause);
            continue;
        }
        compositor::RgbaBitmap current = capture(window);
        // A capture that differs from the previous one restarts the count at 1; for example,
        // captures A, B, B, B return on the fourth one, the third B.
        agreeing = previous && previous->pixels == current.pixels ? agreeing + 1 : 1;
        if (agreeing == still_captures) return current;
        previous = std::move(current);
        std::this_thread::sleep_for(stillness_step);
    }
    return std::nullopt;
}

std::optional<compositor::RgbaBitmap> ProgramTest::wait_for_next_still_frame(const WindowPlace& window,
                                                                             const compositor::RgbaBitmap& before,
                                                                             const Area& area) {
    // An area with no width or no height means the whole window.
    const Area watched = area.width > 0 && area.height > 0 ? area : Area{0, 0, window.width, window.height};
    for (const auto until = Clock::now() + startup_limit; Clock::now() < until && !program_->poll_exit();) {
        // Once anything in the watched area differs from before, this waits for the change to come
        // to rest and returns that still frame.
        if (differs_in(capture(window), before, watched)) return wait_for_still_frame(window);
        std::this_thread::sleep_for(poll_pause);
    }
    return std::nullopt;
}

bool ProgramTest::wait_for_colour(const WindowPlace& window, int x, int y, unsigned long rgb) {
    for (const auto until = Clock::now() + startup_limit; Clock::now() < until && !program_->poll_exit();) {
        // Captures only the one screen pixel under the window-relative point on each try.
        if (shows_colour(capture_screen(display(), window.x + x, window.y + y, 1, 1), 0, 0, rgb)) return true;
        std::this_thread::sleep_for(poll_pause);
    }
    return false;
}

// Returns false when xdotool is missing. Otherwise it runs on the test's display, and only a
// normal exit with status 0 counts; a run longer than 60 s fails, and that Child is killed when it
// leaves scope.
bool ProgramTest::xdotool(const std::vector<std::string>& arguments) {
    if (!xdotool_) return false;
    std::vector<std::string> argv{xdotool_->string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Child step(argv, {"DISPLAY=" + display_name()});
    const auto status = step.wait_exit(xdotool_limit);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

void ProgramTest::move_pointer(const WindowPlace& window, int x, int y) {
    // The coordinates are relative to the window's top-left corner; xdotool's mousemove takes
    // screen coordinates, so the window's place is added.
    EXPECT_TRUE(xdotool({"mousemove", std::to_string(window.x + x), std::to_string(window.y + y)}));
}

void ProgramTest::click(const WindowPlace& window, int x, int y) {
    move_pointer(window, x, y);
    // The program sees the pointer arrive before the button goes down.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The press and release both go to button 1, at the pointer's new place.
    EXPECT_TRUE(xdotool({"click", "1"}));
}

// --delay 50 leaves 50 ms between keys.
void ProgramTest::key(const std::string& keys) { EXPECT_TRUE(xdotool({"key", "--delay", "50", keys})); }

void ProgramTest::type(const std::string& text) { EXPECT_TRUE(xdotool({"type", "--delay", "50", text})); }

void ProgramTest::answer_dialog(const std::string& title, const std::string& to_field, const std::string& path) {
    // --sync waits until a visible window whose whole title matches appears, because the pattern
    // is anchored with ^ and $, and then focuses the first match.
    ASSERT_TRUE(
        xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$", "windowfocus", "--sync", "%1"}))
        << "no \"" << title << "\" dialog";
    // The dialog may take a moment to give its field the keyboard.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // to_field is sent as keys before the path is typed, and Return then confirms the dialog.
    key(to_field);
    type(path);
    key("Return");
}

void InputProgramTest::SetUp() {
    ProgramTest::SetUp();
    // GTEST_SKIP and ASSERT return only from the function they are in, so a skip or fatal failure
    // in the base SetUp has to be checked for here.
    if (IsSkipped() || HasFatalFailure()) return;
    if (!can_send_input()) GTEST_SKIP() << "xdotool is not installed";
}

void StillProgramTest::SetUp() {
    InputProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // This is written in SetUp, before the test body can start the program.
    write_settings(R"({"motion": "off"})");
}

void ProgramTest::close_and_expect_clean_exit(const WindowPlace& window) {
    send_close_request(display(), window.id);
    const auto status = program_->wait_exit(exit_limit);
    // The status is asserted first because WIFEXITED and WTERMSIG need a status; an end by signal
    // reports the signal's number.
    ASSERT_TRUE(status) << "the program did not exit after the close request";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace test_support
