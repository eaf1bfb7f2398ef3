// An author creates a character on the sample story's Characters tab, names
// it, describes its face, adds an outfit and copies its prompt; another
// program reads the prompt from the clipboard.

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

// Where the 1280 x 760 window shows what the test clicks, in pixels.
constexpr int characters_tab_x = 71, characters_tab_y = 151;  // "Characters" in the library
constexpr int add_character_x = 1225, add_character_y = 80;   // "+ Character" of the gallery
constexpr int create_x = 456, create_y = 438;                 // "Create" in the "New character" dialog
constexpr int create_fill_x = 437;                            // its accent fill, left of the label
constexpr int appearance_x = 318, tabs_y = 200;               // the sheet's section tabs
constexpr int outfits_x = 382;
constexpr int face_editor_x = 800, face_editor_y = 433;  // the open field's editor
constexpr int add_outfit_x = 260, add_outfit_y = 256;    // "+ Outfit"
constexpr int copy_prompt_x = 1110, copy_prompt_y = 82;  // "Copy prompt" of the prompt row
constexpr unsigned long accent = 0x7AB8F5;

// The frames after an input, under the sanitizers with software OpenGL.
constexpr auto settle = std::chrono::milliseconds(1500);
constexpr auto clipboard_limit = std::chrono::seconds(30);

// The clipboard's text as xclip reads it on `display`; none when it could not.
std::optional<std::string> clipboard_text(const std::string& display) {
    const auto xclip = test_support::find_on_path("xclip");
    if (!xclip) return std::nullopt;
    const std::string command = "DISPLAY=" + display + " " + xclip->string() + " -o -selection clipboard";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    return pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

class CharacterPrompt : public test_support::InputProgramTest {
protected:
    void SetUp() override {
        InputProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!test_support::find_on_path("xclip")) GTEST_SKIP() << "xclip is not installed";
    }

    void click_and_settle(const test_support::WindowPlace& window, int x, int y) {
        click(window, x, y);
        std::this_thread::sleep_for(settle);
    }
};

TEST_F(CharacterPrompt, ACharacterMadeOnTheCharactersTabIsPromptedThroughTheClipboard) {
    start_program({"--demo"});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    ASSERT_TRUE(wait_for_still_frame(*window)) << "the sample story never settled";

    click_and_settle(*window, characters_tab_x, characters_tab_y);
    click_and_settle(*window, add_character_x, add_character_y);
    type("Tomas");  // into the dialog's name field, which enables "Create"
    ASSERT_TRUE(wait_for_colour(*window, create_fill_x, create_y, accent)) << "no \"New character\" dialog";
    click_and_settle(*window, create_x, create_y);

    click_and_settle(*window, appearance_x, tabs_y);
    click_and_settle(*window, face_editor_x, face_editor_y);
    type("Weathered, grey stubble");
    click_and_settle(*window, outfits_x, tabs_y);
    click_and_settle(*window, add_outfit_x, add_outfit_y);
    click_and_settle(*window, copy_prompt_x, copy_prompt_y);

    std::optional<std::string> prompt;
    for (const auto until = Clock::now() + clipboard_limit; Clock::now() < until;) {
        prompt = clipboard_text(display_name());
        if (prompt && prompt->find("Name: Tomas") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    ASSERT_TRUE(prompt) << "nothing on the clipboard";
    EXPECT_NE(prompt->find("CHARACTER\nName: Tomas\n"), std::string::npos) << *prompt;
    EXPECT_NE(prompt->find("APPEARANCE\nFace: Weathered, grey stubble\n"), std::string::npos) << *prompt;
    EXPECT_NE(prompt->find("SELECTED OUTFIT\nLook 1\n"), std::string::npos) << *prompt;
    EXPECT_NE(prompt->find("IMAGE REQUEST\nCreate a character turnaround sheet"), std::string::npos) << *prompt;
    EXPECT_EQ(prompt->rfind("STORY VISUAL STYLE\n", 0), 0u) << "the sample story's style comes first";
}

}  // namespace
