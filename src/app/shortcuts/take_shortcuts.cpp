/*
 * Turns one frame's key and clipboard input into a list of Shortcut actions, taking each matched
 * press out of the input. take_shortcuts returns nothing while a setup view, dialog or popup has
 * focus. Otherwise it tries groups in a fixed order: settings, style copy, files, the open
 * settings page, typing and dialogs, history, paste, then canvas keys, and most groups return as
 * soon as one matches. Paste facts are read from the raw record before anything is taken, and
 * image_paste_press_handled carries across frames to tie a Ctrl+V release to its press.
 */
#include "app/shortcuts/take_shortcuts.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/shortcuts/consume_shortcut.hpp"

namespace app::shortcuts {

namespace {

using platform::KeyAction;
using platform::Modifiers;
using canvas::CanvasTool;

constexpr Modifiers none{};
constexpr Modifiers ctrl{.ctrl = true};
// The ctrl pattern ignores Shift, so Ctrl+Shift+S also matches Ctrl+S; that is why the Shift forms
// are tried first below.
constexpr Modifiers ctrl_shift{.ctrl = true, .shift = true};

struct ToolKey {
    char letter;
    CanvasTool tool;
};

// Tested in this order; the last pressed wins.
constexpr ToolKey tool_keys[] = {
    {'v', CanvasTool::Move},       {'m', CanvasTool::Selection},         {'c', CanvasTool::Crop},
    {'l', CanvasTool::Lasso},      {'w', CanvasTool::SmartLasso},        {'e', CanvasTool::MagicEraser},
    {'b', CanvasTool::Brush},      {'j', CanvasTool::ContentAwareBrush}, {'k', CanvasTool::Glint},
    {'u', CanvasTool::Wind},       {'o', CanvasTool::MotionBlur},        {'t', CanvasTool::Bubble},
    {'p', CanvasTool::Beat},
};

// The facts about Ctrl+V and Ctrl+Shift+C, read before anything is taken.
struct PasteFacts {
    bool v_press = false;
    bool v_release_with_ctrl = false;
    bool v_release = false;
    bool paste_event = false;
    bool ctrl_shift_c_seen = false;
};

PasteFacts paste_facts(const platform::InputRecord& raw) {
    PasteFacts facts;
    for (const auto& key : raw.keys) {
        const bool v = platform::is_letter(key, 'v');
        // A V press counts only with Ctrl; a V release counts with or without it.
        if (v && key.action == KeyAction::Press && key.modifiers.ctrl) facts.v_press = true;
        if (v && key.action == KeyAction::Release) {
            facts.v_release = true;
            if (key.modifiers.ctrl) facts.v_release_with_ctrl = true;
        }
        // Ctrl+Shift+C is seen on its release, or as a Copy clipboard event with both modifiers
        // held.
        if (platform::is_letter(key, 'c') && key.action == KeyAction::Release && key.modifiers.ctrl &&
            key.modifiers.shift) {
            facts.ctrl_shift_c_seen = true;
        }
    }
    for (const auto& event : raw.clipboard_events) {
        if (event.kind == platform::ClipboardEventKind::Paste) facts.paste_event = true;
        if (event.kind == platform::ClipboardEventKind::Copy && event.key.modifiers.ctrl &&
            event.key.modifiers.shift) {
            facts.ctrl_shift_c_seen = true;
        }
    }
    return facts;
}

bool gate_open(const AppState& state, const ToolkitFocus& focus) {
    return !state.story_setup && !state.location_name_dialog && !state.snippet_editor && !state.character_camera &&
           !state.dialogue_setup && !state.spacing_review && !focus.context_menu_open;
}

void drop_copy_events(platform::InputRecord& input) {
    std::erase_if(input.clipboard_events, [](const platform::ClipboardEvent& event) {
        return event.kind == platform::ClipboardEventKind::Copy;
    });
}

}  // namespace

ToolkitFocus toolkit_focus(const AppState& state) {
    ToolkitFocus focus;
    const ImGuiContext* g = ImGui::GetCurrentContext();
    // Without an ImGui context, every focus flag stays false.
    if (g == nullptr) return focus;
    focus.text_field_focused = g->IO.WantTextInput;
    // Any open popup counts as a context menu.
    focus.context_menu_open = g->OpenPopupStack.Size > 0;
    focus.pointer_over_pinned_reference =
        state.pinned_reference && state.pinned_reference_rect.contains(g->IO.MousePos.x, g->IO.MousePos.y);
    return focus;
}

std::vector<Shortcut> take_shortcuts(AppState& state, platform::InputRecord& input, const platform::InputRecord& raw,
                                     const ToolkitFocus& focus) {
    std::vector<Shortcut> run;
    if (!gate_open(state, focus)) return run;
    input::InputFilter& filter = state.input_filter;
    const auto take = [&](Modifiers pattern, ShortcutKey key) { return consume_shortcut(filter, input, pattern, key); };
    // A key may be tapped more than once in a frame: each tap acts.
    const auto act = [&](ShortcutAction action, int taps) {
        // Zero taps add nothing, so a take result can be passed to act directly.
        run.insert(run.end(), static_cast<std::size_t>(taps), Shortcut{action});
    };
    const auto stop_with = [&](ShortcutAction action, int taps = 1) {
        act(action, taps);
        // Returns a copy of the list with the action added, which ends take_shortcuts.
        return run;
    };
    const PasteFacts facts = paste_facts(raw);

    // 1. The settings page.
    if (!state.dialog) {
        if (const int taps = take(ctrl, comma_key)) return stop_with(ShortcutAction::ToggleSettings, taps);
    }
    // 2. The story style, also while a dialog is open.
    if (!state.start_screen && (facts.ctrl_shift_c_seen || take(ctrl_shift, letter('c')))) {
        drop_copy_events(input);
        return stop_with(ShortcutAction::CopyStyle);
    }
    // 3. Files.
    if (!state.dialog) {
        if (!state.start_screen) {
            if (take(ctrl_shift, letter('s'))) return stop_with(ShortcutAction::SaveAs);
            if (take(ctrl, letter('s'))) return stop_with(ShortcutAction::Save);
        }
        if (take(ctrl, letter('o'))) return stop_with(ShortcutAction::Open);
        if (take(ctrl, letter('n'))) return stop_with(ShortcutAction::NewStory);
    }

    // From here on a Ctrl+V press taken elsewhere must not paste on its release.
    const bool handled_at_start = state.image_paste_press_handled;
    // A release this frame ends the press, whichever code handled it.
    if (facts.v_release) state.image_paste_press_handled = false;
    const auto note_press_taken_elsewhere = [&] {
        // A press or paste with no release yet is marked handled, so its release in a later frame
        // does not paste. For example, Ctrl+V pressed with settings open and released after they
        // close gives handled_at_start true and no paste.
        if (!facts.v_release && (facts.paste_event || facts.v_press)) state.image_paste_press_handled = true;
    };

    // 4. The settings page keeps the keyboard.
    if (state.settings_open) {
        note_press_taken_elsewhere();
        // Escape closes settings only when no dialog is open; every other key stays with the page.
        if (!state.dialog && take(none, code(GLFW_KEY_ESCAPE))) return stop_with(ShortcutAction::CloseSettings);
        return run;
    }
    // 5. Typing, dialogs, the start screen and the pinned reference.
    if (focus.text_field_focused || state.dialog || state.start_screen || focus.pointer_over_pinned_reference) {
        note_press_taken_elsewhere();
        return run;
    }
    // 6 to 8. History and selection.
    int redos = take(ctrl_shift, letter('z'));
    if (redos == 0) redos = take(ctrl, letter('y'));
    if (redos > 0) return stop_with(ShortcutAction::Redo, redos);
    if (take(ctrl, letter('d'))) return stop_with(ShortcutAction::Deselect);
    if (const int undos = take(ctrl, letter('z'))) return stop_with(ShortcutAction::Undo, undos);
    // 9. An image from the clipboard, once per press.
    const int presses_taken = take(ctrl, letter('v'));
    // A press and release in one frame takes one press and leaves the flag false. A press alone
    // sets the flag true, so next frame's release pastes nothing more. A Ctrl release whose press
    // was never taken or noted pastes once, through max(0, 1).
    if (presses_taken > 0 || (facts.v_release_with_ctrl && !handled_at_start)) {
        state.image_paste_press_handled = !facts.v_release;
        return stop_with(ShortcutAction::PasteImage, std::max(presses_taken, 1));
    }
    // 10. The canvas keys, each on its own.
    if ((state.library_tab != LibraryTab::Chapters && state.library_tab != LibraryTab::Images) ||
        state.style_window_open) {
        return run;
    }
    // Each S tap toggles once, so two taps leave snapping as it was.
    act(ShortcutAction::ToggleSnapping, take(none, letter('s')));
    if (take(none, letter('g'))) run.push_back({ShortcutAction::BackgroundSnippet});
    if (take(none, letter('h'))) run.push_back({ShortcutAction::CharacterSnippet});
    std::optional<CanvasTool> tool;
    for (const ToolKey& key : tool_keys) {
        if (take(none, letter(key.letter))) tool = key.tool;
    }
    if (tool) run.push_back({ShortcutAction::SelectTool, *tool});
    act(ShortcutAction::DeleteObject, take(none, code(GLFW_KEY_DELETE)));
    if (take(none, code(GLFW_KEY_ESCAPE))) run.push_back({ShortcutAction::EndGesture});
    return run;
}

}  // namespace app::shortcuts
