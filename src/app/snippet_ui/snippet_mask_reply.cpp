/*
 * Runs on the UI thread each frame the picker is open. It handles Ctrl+D first, then collects a
 * finished mask job's reply into the editor.
 */
#include "app/snippet_ui/snippet_mask_reply.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"

namespace app::snippet_ui {

namespace {

bool deselect_pressed(const platform::InputRecord& input) {
    // While the toolkit wants text input, Ctrl+D belongs to the text field. With no ImGui context,
    // the check is skipped.
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput) return false;
    return std::ranges::any_of(input.keys, [](const platform::KeyEvent& key) {
        return key.action == platform::KeyAction::Press && key.modifiers.ctrl && platform::is_letter(key, 'd');
    });
}

void take_reply(SnippetEditor& editor) {
    auto received = editor.job->try_recv();
    // Empty means the worker is still running. Any other receive error means it ended without a
    // reply.
    if (!received && received.error() == base::RecvError::Empty) return;
    // The job is cleared before the outcome is examined, so gestures and placing unlock whatever
    // came back.
    editor.job.reset();
    if (!received) {
        editor.error = "Selection worker stopped";
        return;
    }
    // After Ctrl+D the reply is used up and thrown away, so the cleared selection stays cleared.
    if (editor.discard_reply) return;
    if (!*received) {
        editor.error = received->error().headline();
        return;
    }
    editor.mask = std::move(**received);
    editor.outline = editor.mask ? lasso_ui::selection_outline(*editor.mask) : std::vector<lasso_ui::OutlineSegment>{};
    editor.error.reset();
}

}  // namespace

void apply_snippet_mask_reply(const AppState& state, SnippetEditor& editor) {
    if (deselect_pressed(state.frame_input)) {
        editor.mask.reset();
        editor.points.clear();
        editor.outline.clear();
        editor.error.reset();
        editor.discard_reply = true;
    }
    if (editor.job) take_reply(editor);
}

}  // namespace app::snippet_ui
