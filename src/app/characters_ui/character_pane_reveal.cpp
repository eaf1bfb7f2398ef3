/*
 * Draws one section's body inside a filled, rounded pane that fades in whenever the character or
 * the section changes. `character_pane_reveal` keeps the last (character, section) pair and its
 * start time in the widget memory, and keeps the old start while the pair stays the same. It fills
 * the pane's background in the parent's draw list, runs `draw` inside a child window, and then
 * scales the alpha of everything painted for the pane this frame. While the fade is still running
 * it asks for another repaint so the fade keeps moving.
 */
#include "app/characters_ui/character_pane_reveal.hpp"

#include <algorithm>
#include <cmath>

#include "app/ui_memory/ui_memory.hpp"

namespace app::characters_ui {

namespace {

constexpr double calm_seconds = 0.12;
constexpr double lively_seconds = 0.18;
constexpr float pane_margin = 16.0f;
constexpr float pane_radius = 4.0f;
constexpr ImU32 pane_fill = IM_COL32(41, 43, 47, 255);

// The last (character, section) faded in and when it started.
struct RevealSlot {
    std::uint64_t character_id = 0;
    CharacterSection section = CharacterSection::References;
    double start = 0.0;
};

double duration(motion::MotionLevel level) {
    return level == motion::MotionLevel::Calm ? calm_seconds : lively_seconds;
}

double progress(motion::MotionLevel level, double elapsed) {
    return std::clamp(elapsed / duration(level), 0.0, 1.0);
}

// True when `window` is `pane` or lies inside it through child windows only. The walk stops at any
// popup, tooltip, child menu, modal or non-child window, because those float above the pane and
// must not fade with it.
bool fades_with(const ImGuiWindow& window, const ImGuiWindow& pane) {
    constexpr ImGuiWindowFlags floating =
        ImGuiWindowFlags_Popup | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_ChildMenu | ImGuiWindowFlags_Modal;
    for (const ImGuiWindow* at = &window; at != nullptr; at = at->ParentWindow) {
        if (at == &pane) return true;
        if ((at->Flags & floating) != 0 || (at->Flags & ImGuiWindowFlags_ChildWindow) == 0) return false;
    }
    return false;
}

// Rewrites the alpha byte of every vertex from index `from` to the end and leaves the colour bits
// alone; for example, alpha 255 at opacity 0.5 gives lround(127.5) = 128.
void scale_alpha(ImDrawList& list, int from, float opacity) {
    for (int index = from; index < list.VtxBuffer.Size; ++index) {
        ImU32& color = list.VtxBuffer[index].col;
        const auto alpha = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF);
        color = (color & ~IM_COL32_A_MASK) |
                (static_cast<ImU32>(std::lround(alpha * opacity)) << IM_COL32_A_SHIFT);
    }
}

// Fades what the pane and the scroll areas inside it painted this frame, and
// the pane's frame in the parent's list from `parent_from` on.
void fade_pane(ImGuiWindow& parent, int parent_from, const ImGuiWindow& pane, float opacity) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    scale_alpha(*parent.DrawList, parent_from, opacity);
    // Each window nested in the pane has its own draw list, so every such window active this frame
    // is faded from its first vertex.
    for (ImGuiWindow* window : g.Windows) {
        if (window->LastFrameActive == g.FrameCount && fades_with(*window, pane)) {
            scale_alpha(*window->DrawList, 0, opacity);
        }
    }
}

}  // namespace

float reveal_opacity(motion::MotionLevel level, double elapsed) {
    // With motion Off the pane shows fully opaque at once and no repaint is requested.
    if (level == motion::MotionLevel::Off) return 1.0f;
    const double t = progress(level, elapsed);
    // Ease-out cubic: at Calm, 0.06 s in gives t = 0.5 and opacity 1 - 0.5³ = 0.875, so most of
    // the fade happens early.
    return static_cast<float>(1.0 - std::pow(1.0 - t, 3.0));
}

bool reveal_running(motion::MotionLevel level, double elapsed) {
    return level != motion::MotionLevel::Off && progress(level, elapsed) < 1.0;
}

void character_pane_reveal(motion::MotionContext& motion, const ImRect& body, std::uint64_t character_id,
                           CharacterSection section, const std::function<void()>& draw) {
    const ui_memory::Key key = ui_memory::key("character_pane_reveal");
    const RevealSlot* last = ui_memory::find<RevealSlot>(motion.memory, key);
    RevealSlot slot{character_id, section, motion.now};
    // The start time is kept only for the same character and section; any change restarts the fade
    // from `motion.now`.
    if (last != nullptr && last->character_id == character_id && last->section == section) slot.start = last->start;
    ui_memory::store(motion.memory, key, slot);

    const motion::MotionLevel level = motion::motion_level(motion.memory);
    const double elapsed = motion.now - slot.start;
    const float opacity = reveal_opacity(level, elapsed);
    // Asks for a repaint while the fade runs, so it keeps advancing without input.
    if (reveal_running(level, elapsed)) motion::request_repaint(motion, 0.0);

    ImGuiWindow& parent = *ImGui::GetCurrentWindow();
    // The vertex count is taken before the background rect is added, so only the pane's frame and
    // anything after it fades, never what the parent drew earlier.
    const int parent_from = parent.DrawList->VtxBuffer.Size;
    parent.DrawList->AddRectFilled(body.Min, body.Max, pane_fill, pane_radius);
    ImGui::SetCursorScreenPos(body.Min);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {pane_margin, pane_margin});
    ImGui::BeginChild("character_pane", body.GetSize(), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysUseWindowPadding |
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    // The padding is popped right after BeginChild, so it applies to the pane only and not to
    // windows opened inside it.
    ImGui::PopStyleVar();
    // This is read after BeginChild, so the current window is the pane child and not the parent.
    ImGuiWindow& pane = *ImGui::GetCurrentWindow();
    draw();
    ImGui::EndChild();
    // Fading is skipped once the pane is fully opaque or the opacity is not finite, and the clamp
    // keeps the scale within 0 to 1.
    if (std::isfinite(opacity) && opacity < 1.0f) fade_pane(parent, parent_from, pane, std::clamp(opacity, 0.0f, 1.0f));
}

}  // namespace app::characters_ui
