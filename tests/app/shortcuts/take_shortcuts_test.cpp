/*
 * Checks take_shortcuts. The function turns one frame's key and clipboard events into a list of
 * Shortcut actions, given the AppState and the toolkit's focus, and removes the events it takes
 * from the input record. Each call builds input_ afresh and passes a copy as raw; the test then
 * checks both the returned shortcuts and what is left in input_. The cases cover matching order,
 * gating by start screen, dialog, settings page, modal forms and library tab, several taps in one
 * frame, and tool keys. They also cover the Ctrl+V press/release handshake kept in
 * state_.image_paste_press_handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/shortcuts/take_shortcuts.hpp"
#include "model/sample_story.hpp"

namespace {

using app::canvas::CanvasTool;
using app::shortcuts::Shortcut;
using app::shortcuts::ShortcutAction;
using platform::KeyAction;
using platform::Modifiers;

// Letter keys get their lowercase letter as the name, using the contiguous range of GLFW letter
// codes: GLFW_KEY_B gives 'a' + 1 = "b". The comma key gets ","; every other key gets no name.
platform::KeyEvent key(int code, KeyAction action, Modifiers modifiers = {}) {
    platform::KeyEvent event;
    event.key = code;
    event.action = action;
    event.modifiers = modifiers;
    if (code >= GLFW_KEY_A && code <= GLFW_KEY_Z) event.name = std::string(1, static_cast<char>('a' + code - GLFW_KEY_A));
    if (code == GLFW_KEY_COMMA) event.name = ",";
    return event;
}

platform::KeyEvent press(int code, Modifiers modifiers = {}) { return key(code, KeyAction::Press, modifiers); }
platform::KeyEvent release(int code, Modifiers modifiers = {}) { return key(code, KeyAction::Release, modifiers); }

// The result expected when a key picks a tool: a single SelectTool shortcut.
std::vector<Shortcut> tool(CanvasTool tool) { return {Shortcut{ShortcutAction::SelectTool, tool}}; }

constexpr Modifiers ctrl{.ctrl = true};
constexpr Modifiers shift{.shift = true};
constexpr Modifiers ctrl_shift{.ctrl = true, .shift = true};

class TakeShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::sample_story();
        state_.start_screen = false;
    }

    // raw is a copy made before the call, so it keeps every event while take_shortcuts removes the
    // ones it takes from input_.
    std::vector<Shortcut> take(std::vector<platform::KeyEvent> keys, app::shortcuts::ToolkitFocus focus = {}) {
        input_ = {};
        input_.keys = std::move(keys);
        const platform::InputRecord raw = input_;
        return app::shortcuts::take_shortcuts(state_, input_, raw, focus);
    }
    std::vector<Shortcut> take_input(platform::InputRecord input, app::shortcuts::ToolkitFocus focus = {}) {
        input_ = std::move(input);
        const platform::InputRecord raw = input_;
        return app::shortcuts::take_shortcuts(state_, input_, raw, focus);
    }

    app::AppState state_;
    platform::InputRecord input_;
};

// Ctrl+Shift+S yields only SaveAs, not Save as well, and its press is gone from input_.
TEST_F(TakeShortcuts, SaveAsIsTestedBeforeSaveAndThePressIsTaken) {
    EXPECT_EQ(take({press(GLFW_KEY_S, ctrl_shift)}), std::vector<Shortcut>{{ShortcutAction::SaveAs}});
    EXPECT_TRUE(input_.keys.empty());
    EXPECT_EQ(take({press(GLFW_KEY_S, ctrl)}), std::vector<Shortcut>{{ShortcutAction::Save}});
}

// Ctrl+Shift+C, which copies a style elsewhere, also yields nothing here.
TEST_F(TakeShortcuts, OnTheStartScreenSaveDoesNothingButOpenAndNewWork) {
    state_.start_screen = true;
    EXPECT_TRUE(take({press(GLFW_KEY_S, ctrl)}).empty());
    EXPECT_EQ(input_.keys.size(), 1u);  // left for the widgets
    EXPECT_EQ(take({press(GLFW_KEY_O, ctrl)}), std::vector<Shortcut>{{ShortcutAction::Open}});
    EXPECT_EQ(take({press(GLFW_KEY_N, ctrl)}), std::vector<Shortcut>{{ShortcutAction::NewStory}});
    EXPECT_TRUE(take({press(GLFW_KEY_C, ctrl_shift)}).empty());
}

TEST_F(TakeShortcuts, SettingsToggleButNotWhileADialogIsOpen) {
    EXPECT_EQ(take({press(GLFW_KEY_COMMA, ctrl)}), std::vector<Shortcut>{{ShortcutAction::ToggleSettings}});
    state_.dialog = app::DialogKind::NewChapter;
    EXPECT_TRUE(take({press(GLFW_KEY_COMMA, ctrl)}).empty());
}

TEST_F(TakeShortcuts, EscapeClosesTheSettingsPageAlsoWhileTyping) {
    state_.settings_open = true;
    EXPECT_EQ(take({press(GLFW_KEY_ESCAPE)}, {.text_field_focused = true}),
              std::vector<Shortcut>{{ShortcutAction::CloseSettings}});
    // With the settings page open, the only shortcut that matches is the Escape that closes it.
    EXPECT_TRUE(take({press(GLFW_KEY_Z, ctrl)}).empty());  // nothing else on the page
}

// The copy event carrying the Ctrl+Shift+C press yields CopyStyle despite the dialog and is
// removed from clipboard_events. A bare release of the same keys also yields CopyStyle.
TEST_F(TakeShortcuts, StyleCopyRunsWhileADialogIsOpenAndDropsTheCopyEvent) {
    state_.dialog = app::DialogKind::NewCharacter;
    platform::InputRecord input;
    input.clipboard_events.push_back({platform::ClipboardEventKind::Copy, {}, press(GLFW_KEY_C, ctrl_shift)});
    EXPECT_EQ(take_input(input), std::vector<Shortcut>{{ShortcutAction::CopyStyle}});
    EXPECT_TRUE(input_.clipboard_events.empty());
    EXPECT_EQ(take({release(GLFW_KEY_C, ctrl_shift)}), std::vector<Shortcut>{{ShortcutAction::CopyStyle}});
}

TEST_F(TakeShortcuts, HistoryKeys) {
    EXPECT_EQ(take({press(GLFW_KEY_Z, ctrl_shift)}), std::vector<Shortcut>{{ShortcutAction::Redo}});
    EXPECT_EQ(take({press(GLFW_KEY_Y, ctrl)}), std::vector<Shortcut>{{ShortcutAction::Redo}});
    EXPECT_EQ(take({press(GLFW_KEY_D, ctrl)}), std::vector<Shortcut>{{ShortcutAction::Deselect}});
    EXPECT_EQ(take({press(GLFW_KEY_Z, ctrl)}), std::vector<Shortcut>{{ShortcutAction::Undo}});
}

// A frame may hold several taps of one key: each acts, and each press is taken.
TEST_F(TakeShortcuts, EveryTapOfAKeyInOneFrameActs) {
    struct Case {
        int code;
        Modifiers modifiers;
        ShortcutAction action;
    };
    const Case cases[] = {
        {GLFW_KEY_Z, ctrl, ShortcutAction::Undo},           {GLFW_KEY_Y, ctrl, ShortcutAction::Redo},
        {GLFW_KEY_Z, ctrl_shift, ShortcutAction::Redo},     {GLFW_KEY_V, ctrl, ShortcutAction::PasteImage},
        {GLFW_KEY_S, {}, ShortcutAction::ToggleSnapping},   {GLFW_KEY_DELETE, {}, ShortcutAction::DeleteObject},
        {GLFW_KEY_COMMA, ctrl, ShortcutAction::ToggleSettings},
    };
    for (const Case& c : cases) {
        for (const int taps : {2, 3}) {
            SCOPED_TRACE(testing::Message() << c.code << " x" << taps);
            // Every round starts with the page closed, because on an open page Ctrl+Z yields
            // nothing.
            state_.settings_open = false;
            std::vector<platform::KeyEvent> keys;
            for (int i = 0; i < taps; ++i) {
                keys.push_back(press(c.code, c.modifiers));
                keys.push_back(release(c.code, c.modifiers));
            }
            // Each press/release pair yields one action, and all of the events are taken from
            // input_.
            EXPECT_EQ(take(keys), std::vector<Shortcut>(static_cast<std::size_t>(taps), Shortcut{c.action}));
            EXPECT_TRUE(input_.keys.empty());
        }
    }
}

// With a text field focused or the pointer over the pinned reference, neither Ctrl+Z nor a plain B
// is taken, and both stay in input_ for the widgets. A dialog blocks the plain B as well.
TEST_F(TakeShortcuts, NothingPlainWhileTypingOverThePinnedReferenceOrInADialog) {
    const std::vector<app::shortcuts::ToolkitFocus> blocked = {{.text_field_focused = true},
                                                               {.pointer_over_pinned_reference = true}};
    for (const auto& focus : blocked) {
        EXPECT_TRUE(take({press(GLFW_KEY_Z, ctrl), press(GLFW_KEY_B)}, focus).empty());
        EXPECT_EQ(input_.keys.size(), 2u);
    }
    state_.dialog = app::DialogKind::NewChapter;
    EXPECT_TRUE(take({press(GLFW_KEY_B)}).empty());
}

// An open context menu or a spacing review in progress blocks even Ctrl+S.
TEST_F(TakeShortcuts, NothingAtAllWhileAModalFormOrAContextMenuIsOpen) {
    EXPECT_TRUE(take({press(GLFW_KEY_S, ctrl)}, {.context_menu_open = true}).empty());
    state_.spacing_review = app::spacing_ui::SpacingReview{};
    EXPECT_TRUE(take({press(GLFW_KEY_S, ctrl)}).empty());
}

// B then V in one frame gives Brush, not Move: one tool is chosen per frame by table order, not by
// press order. Shift+V still picks Move.
TEST_F(TakeShortcuts, ToolKeysLastInTableOrderWinsAndShiftDoesNotMatter) {
    EXPECT_EQ(take({press(GLFW_KEY_B), press(GLFW_KEY_V)}),
              tool(CanvasTool::Brush));
    EXPECT_EQ(take({press(GLFW_KEY_V, shift)}), tool(CanvasTool::Move));
    const std::pair<int, CanvasTool> table[] = {
        {GLFW_KEY_M, CanvasTool::Selection},  {GLFW_KEY_C, CanvasTool::Crop},
        {GLFW_KEY_L, CanvasTool::Lasso},      {GLFW_KEY_W, CanvasTool::SmartLasso},
        {GLFW_KEY_E, CanvasTool::MagicEraser}, {GLFW_KEY_J, CanvasTool::ContentAwareBrush},
        {GLFW_KEY_K, CanvasTool::Glint},      {GLFW_KEY_U, CanvasTool::Wind},
        {GLFW_KEY_O, CanvasTool::MotionBlur}, {GLFW_KEY_T, CanvasTool::Bubble},
        {GLFW_KEY_P, CanvasTool::Beat},
    };
    for (const auto& [code, t] : table) {
        EXPECT_EQ(take({press(code)}), tool(t)) << code;
    }
}

// On the other library tabs, neither a tool key nor S is taken. On Images, S, G, Delete and Escape
// each yield their action in press order. The open style window then blocks B.
TEST_F(TakeShortcuts, CanvasKeysOnlyOnTheChaptersAndImagesTabs) {
    for (auto tab : {app::LibraryTab::Bubbles, app::LibraryTab::Characters, app::LibraryTab::Locations,
                     app::LibraryTab::Groups, app::LibraryTab::Timeline}) {
        state_.library_tab = tab;
        EXPECT_TRUE(take({press(GLFW_KEY_B), press(GLFW_KEY_S)}).empty());
    }
    state_.library_tab = app::LibraryTab::Images;
    EXPECT_EQ(take({press(GLFW_KEY_S), press(GLFW_KEY_G), press(GLFW_KEY_DELETE), press(GLFW_KEY_ESCAPE)}),
              (std::vector<Shortcut>{{ShortcutAction::ToggleSnapping},
                                     {ShortcutAction::BackgroundSnippet},
                                     {ShortcutAction::DeleteObject},
                                     {ShortcutAction::EndGesture}}));
    state_.style_window_open = true;
    EXPECT_TRUE(take({press(GLFW_KEY_B)}).empty());
}

TEST_F(TakeShortcuts, CtrlDeleteDeletesNothing) { EXPECT_TRUE(take({press(GLFW_KEY_DELETE, ctrl)}).empty()); }

// The press yields the paste and sets the flag. A repeat yields nothing, and the release yields
// nothing but clears the flag for the next press.
TEST_F(TakeShortcuts, AnImagePastesOnceOnThePressNotAgainOnRepeatOrRelease) {
    EXPECT_EQ(take({press(GLFW_KEY_V, ctrl)}), std::vector<Shortcut>{{ShortcutAction::PasteImage}});
    EXPECT_TRUE(state_.image_paste_press_handled);
    EXPECT_TRUE(take({key(GLFW_KEY_V, KeyAction::Repeat, ctrl)}).empty());
    EXPECT_TRUE(take({release(GLFW_KEY_V, ctrl)}).empty());
    EXPECT_FALSE(state_.image_paste_press_handled);
}

// A text paste event into a focused field yields nothing but marks the press as handled, so its
// release pastes no image. The release then clears the flag.
TEST_F(TakeShortcuts, ATextPasteIntoAFieldPastesNoImageOnTheRelease) {
    platform::InputRecord paste;
    paste.clipboard_events.push_back({platform::ClipboardEventKind::Paste, "words", press(GLFW_KEY_V, ctrl)});
    EXPECT_TRUE(take_input(paste, {.text_field_focused = true}).empty());
    EXPECT_TRUE(state_.image_paste_press_handled);
    EXPECT_TRUE(take({release(GLFW_KEY_V, ctrl)}).empty());
    EXPECT_FALSE(state_.image_paste_press_handled);
}

TEST_F(TakeShortcuts, AReleaseWithoutATakenPressPastesFromTheClipboard) {
    // A text clipboard turns the press into a paste event; on the canvas its release pastes.
    EXPECT_EQ(take({release(GLFW_KEY_V, ctrl)}), std::vector<Shortcut>{{ShortcutAction::PasteImage}});
    // The flag stays clear after a release that pasted.
    EXPECT_FALSE(state_.image_paste_press_handled);
}

// The paste event is taken on the page with no shortcut. Its release, arriving after the page
// closed, pastes no image.
TEST_F(TakeShortcuts, APasteOnTheSettingsPageIsNotRepeatedAfterThePageCloses) {
    state_.settings_open = true;
    platform::InputRecord paste;
    paste.clipboard_events.push_back({platform::ClipboardEventKind::Paste, "words", press(GLFW_KEY_V, ctrl)});
    EXPECT_TRUE(take_input(paste).empty());
    state_.settings_open = false;
    EXPECT_TRUE(take({release(GLFW_KEY_V, ctrl)}).empty());
}

}  // namespace
