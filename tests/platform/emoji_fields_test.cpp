// An author types an emoji into a beat's script and pastes one into a beat's
// title on the sample story; copied back out of each field, the text comes
// to another program byte for byte.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "platform/process_support.hpp"
#include "platform/program_session.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Where the 1280 x 760 window shows the first beat card's fields, in pixels.
constexpr int title_x = 840, title_y = 323;
constexpr int script_x = 840, script_y = 385;

// The frames after an input, under the sanitizers with software OpenGL.
constexpr auto after_key = std::chrono::milliseconds(1500);
constexpr auto clipboard_wait = std::chrono::seconds(30);

// Runs xclip with `arguments` on `display`, `input` on its standard input, or
// reads its standard output when `input` is none; none when it failed.
std::optional<std::string> run_xclip(const std::string& display, const std::string& arguments,
                                     const std::optional<std::string>& input = std::nullopt) {
    const auto xclip = test_support::find_on_path("xclip");
    if (!xclip) return std::nullopt;
    const std::string command = "DISPLAY=" + display + " " + xclip->string() + " " + arguments;
    FILE* pipe = popen(command.c_str(), input ? "w" : "r");
    if (pipe == nullptr) return std::nullopt;
    std::string text;
    if (input) {
        std::fwrite(input->data(), 1, input->size(), pipe);
    } else {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    }
    return pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

class EmojiFields : public test_support::InputProgramTest {
protected:
    void SetUp() override {
        InputProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!test_support::find_on_path("xclip")) GTEST_SKIP() << "xclip is not installed";
    }

    void settled_key(const std::string& keys) {
        key(keys);
        std::this_thread::sleep_for(after_key);
    }

    // Selects the whole field that has the keyboard, copies it and reads the
    // clipboard until it ends with `ending`.
    std::optional<std::string> copied_field(const std::string& ending) {
        settled_key("ctrl+a");
        settled_key("ctrl+c");
        std::optional<std::string> text;
        for (const auto until = Clock::now() + clipboard_wait; Clock::now() < until;) {
            text = run_xclip(display_name(), "-o -selection clipboard");
            if (text && text->ends_with(ending)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return text;
    }
};

TEST_F(EmojiFields, AnEmojiTypedOrPastedComesBackOutOfTheFieldAsTheSameBytes) {
    start_program({"--demo"});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    ASSERT_TRUE(wait_for_still_frame(*window)) << "the sample story never settled";

    click(*window, script_x, script_y);
    std::this_thread::sleep_for(after_key);
    settled_key("ctrl+End");
    ASSERT_TRUE(test_support::bind_spare_key(display(), U'\U0001F3A8'));
    std::this_thread::sleep_for(after_key);  // the program takes the new key map
    type("x\U0001F3A8y");
    std::this_thread::sleep_for(after_key);
    const auto script = copied_field("x\U0001F3A8y");
    ASSERT_TRUE(script) << "nothing on the clipboard";
    EXPECT_TRUE(script->ends_with("x\U0001F3A8y")) << *script;

    ASSERT_TRUE(run_xclip(display_name(), "-i -selection clipboard", std::string("a\U0001F3A8b")));
    click(*window, title_x, title_y);
    std::this_thread::sleep_for(after_key);
    settled_key("End");
    settled_key("ctrl+v");
    const auto title = copied_field("a\U0001F3A8b");
    ASSERT_TRUE(title) << "nothing on the clipboard";
    EXPECT_TRUE(title->ends_with("a\U0001F3A8b")) << *title;
}

}  // namespace
