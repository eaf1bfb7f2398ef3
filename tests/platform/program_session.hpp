#pragma once

// The real program on a private Xvfb display, with its folders in a temporary
// home, watched and driven the way a user would: windows found by title,
// pixels read from the screen, input sent through xdotool.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compositor/rgba_bitmap.hpp"
#include "platform/process_support.hpp"
#include "support/temp_dir.hpp"

// Xlib's connection type, declared here so that this header does not bring
// Xlib's macros (None, Status, Bool) into the files that include it.
struct _XDisplay;

namespace test_support {

using XConnection = _XDisplay;
// An X window id (Xlib's Window).
using WindowId = unsigned long;

// A top-level window and where it sits on the screen, in pixels.
struct WindowPlace {
    WindowId id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Generous: the test build runs under AddressSanitizer with software OpenGL.
inline constexpr auto startup_limit = std::chrono::seconds(120);
inline constexpr auto exit_limit = std::chrono::seconds(60);
inline constexpr auto poll_pause = std::chrono::milliseconds(50);

// A rectangle of a window, in pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The viewable top-level window titled exactly `title`.
std::optional<WindowPlace> find_window(XConnection* display, const std::string& title);

// The colour of one pixel of the screen as 0xRRGGBB.
unsigned long screen_pixel(XConnection* display, int x, int y);

// True when each channel of the pixel at (x, y) lies within `tolerance` of
// the colour `rgb` (0xRRGGBB).
bool shows_colour(const compositor::RgbaBitmap& frame, int x, int y, unsigned long rgb, int tolerance = 4);

// Binds a spare key to a character that no key types, for good: xdotool
// would bind one only while it types, and a slow program that reads the key
// after the binding went back finds no character.
bool bind_spare_key(XConnection* display, char32_t code_point);

// Asks the window to close as the window manager's close button would.
void send_close_request(XConnection* display, WindowId window);

// Owns the display and the program; tests start the program themselves, once
// or several times in the same home.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the program with `arguments`, its folders in the temporary home.
    Child& start_program(const std::vector<std::string>& arguments = {});
    Child& program() { return *program_; }
    XConnection* display() { return connection_.get(); }
    [[nodiscard]] const std::string& display_name() const { return virtual_display_->name(); }

    [[nodiscard]] const std::filesystem::path& home() const { return home_.path(); }
    // Writes the program's settings.json, read when it starts.
    void write_settings(const std::string& json) const;
    // Where the program keeps its recovery copies.
    [[nodiscard]] std::filesystem::path recovery_folder() const;

    // The program's window once it is shown and painted; nothing when the
    // program ended or the limit passed.
    std::optional<WindowPlace> wait_for_window();
    // The window's pixels.
    compositor::RgbaBitmap capture(const WindowPlace& window);
    // The window's pixels once the start-up overlay has gone (the top bar's
    // fill shows in its corner) and nothing moves any more (captures a while
    // apart are equal); nothing when that never happened.
    std::optional<compositor::RgbaBitmap> wait_for_still_frame(const WindowPlace& window);
    // As above, after the window's pixels in `area` (all of them when it is
    // empty) first differed from `before`: the still frame that an input led
    // to. An area away from the pointer keeps a mere hover from counting.
    std::optional<compositor::RgbaBitmap> wait_for_next_still_frame(const WindowPlace& window,
                                                                    const compositor::RgbaBitmap& before,
                                                                    const Area& area = {});

    // False when xdotool is missing; the tests that send input skip then.
    [[nodiscard]] bool can_send_input() const { return xdotool_.has_value(); }
    // Polls the screen until the pixel at (x, y) of the window shows `rgb`
    // (see shows_colour); false when it never did.
    bool wait_for_colour(const WindowPlace& window, int x, int y, unsigned long rgb);

    // Runs one xdotool command (`type` takes every later argument as text, so
    // every step is a command of its own); true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments);
    // A primary click at a point of the window. Leave the pointer there until
    // the click has shown its effect: a slow frame may take the press and the
    // release together, and then the release comes a frame later, at wherever
    // the pointer is by then.
    void click(const WindowPlace& window, int x, int y);
    // Moves the pointer to a point of the window.
    void move_pointer(const WindowPlace& window, int x, int y);
    // Presses one key combination, e.g. "ctrl+shift+s".
    void key(const std::string& keys);
    // Types text into whatever has the keyboard.
    void type(const std::string& text);
    // Focuses the native dialog titled `title`, presses `to_field` (which
    // brings the keyboard to the field a path is typed into) and answers it
    // with `path`.
    void answer_dialog(const std::string& title, const std::string& to_field, const std::string& path);

    // Closes the window and expects the program to exit with status 0.
    void close_and_expect_clean_exit(const WindowPlace& window);

private:
    std::unique_ptr<VirtualDisplay> virtual_display_;
    struct CloseConnection {
        void operator()(XConnection* connection) const;
    };
    std::unique_ptr<XConnection, CloseConnection> connection_;
    std::optional<std::filesystem::path> xdotool_;
    TempDir home_;
    std::unique_ptr<Child> program_;
};

// A program test that sends input: skipped where xdotool is missing.
class InputProgramTest : public ProgramTest {
protected:
    void SetUp() override;
};

// An input test with motion off, so that every change shows at once.
class StillProgramTest : public InputProgramTest {
protected:
    void SetUp() override;
};

}  // namespace test_support
