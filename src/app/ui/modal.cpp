/*
 * Draws modal dialogs over the other ImGui windows. begin_modal opens a backdrop window over the
 * whole display and a centred dialog window, and raises both to the front. end_modal closes the
 * dialog and returns whether its backdrop was clicked or Escape was pressed. A per-context
 * ModalFrames record is rolled over once per frame and keeps the order in which modals were drawn
 * last frame, which tells each modal whether it is appearing and whether it is on top. Windows
 * registered by questions or by keep_above_modals are raised again after every dialog. begin_modal
 * and end_modal must pair and may nest, because open is a stack.
 */
#include "app/ui/modal.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <vector>

namespace app::ui {

namespace {

constexpr ImU32 backdrop_fill = IM_COL32(0, 0, 0, 100);
constexpr ImU32 dialog_fill = IM_COL32(41, 43, 47, 255);
constexpr ImU32 dialog_border = IM_COL32(76, 80, 87, 255);
constexpr float dialog_corner_radius = 12.0f;

// The backdrop neither takes focus nor comes forward by itself, so a click on it changes no window
// order; begin_modal raises it explicitly instead.
constexpr ImGuiWindowFlags backdrop_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                            ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                            ImGuiWindowFlags_NoBringToFrontOnFocus |
                                            ImGuiWindowFlags_NoFocusOnAppearing;
constexpr ImGuiWindowFlags dialog_flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;

// The close request gathered in begin_modal, held until the matching end_modal returns it.
struct OpenModal {
    ModalRequest request;
};

// The modals of the current and the previous frame. ImGui keeps no stack of
// our own windows, so the order in which modals were drawn last frame tells
// which one is on top now. One set per ImGui context (tests run several).
struct ModalFrames {
    // The context these lists belong to; when a different context is current, the whole record is
    // reset.
    ImGuiContext* context = nullptr;
    int frame = -1;
    std::vector<ImGuiID> previous;  // modal ids drawn last frame, bottom to top
    std::vector<ImGuiID> current;
    std::size_t current_questions = 0;  // the questions end `current`, whenever they were drawn
    std::vector<ImGuiID> above_previous;  // windows kept above the modals
    std::vector<ImGuiID> above_current;
    // Set once a modal takes Escape, so one press closes at most one modal per frame.
    bool escape_taken = false;
    std::vector<OpenModal> open;
};

// Returns the record for the current context. It first resets the record for a new context and, on
// a new frame, moves this frame's lists into the previous ones. Every public function calls it, so
// the rollover happens at the first modal call of a frame.
ModalFrames& modal_frames() {
    static ModalFrames frames;
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (frames.context != context) {
        frames = ModalFrames{};
        frames.context = context;
    }
    const int frame = ImGui::GetFrameCount();
    if (frames.frame != frame) {
        frames.previous = std::move(frames.current);
        // A moved-from vector is valid but unspecified, so it is cleared before reuse.
        frames.current.clear();
        frames.current_questions = 0;
        frames.above_previous = std::move(frames.above_current);
        frames.above_current.clear();
        frames.escape_taken = false;
        frames.frame = frame;
    }
    return frames;
}

bool contains(const std::vector<ImGuiID>& ids, ImGuiID id) { return std::ranges::find(ids, id) != ids.end(); }

void keep_above(ModalFrames& frames, ImGuiID id) {
    if (!contains(frames.above_current, id)) frames.above_current.push_back(id);
}

// A backdrop over the whole display that takes every click below the dialog.
bool backdrop(const std::string& name, ModalFrames& frames, ModalLayer layer) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, backdrop_fill);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin(("##backdrop_" + name).c_str(), nullptr, backdrop_flags);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
    // Raised after Begin so the backdrop covers every window drawn earlier in the frame.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    // A question's backdrop joins the kept-above windows, so stacked modals drawn after it stay
    // beneath it.
    if (layer == ModalLayer::Question) keep_above(frames, ImGui::GetCurrentWindow()->ID);
    // ImGui rejects an invisible button of zero size, so an empty display still gets a 1 by 1
    // catcher.
    const bool clicked =
        ImGui::InvisibleButton("##catcher", {std::max(io.DisplaySize.x, 1.0f), std::max(io.DisplaySize.y, 1.0f)});
    ImGui::End();
    return clicked;
}

}  // namespace

void begin_modal(std::string_view id, float content_width, ModalLayer layer) {
    ModalFrames& frames = modal_frames();
    const std::string name(id);
    const ImGuiID modal_id = ImHashStr(name.c_str());
    // A modal that was absent last frame is appearing and gets focus below.
    const bool appearing = !contains(frames.previous, modal_id);
    // Only the modal drawn last in the previous frame counts as topmost.
    const bool topmost = !frames.previous.empty() && frames.previous.back() == modal_id;
    if (layer == ModalLayer::Question) {
        frames.current.push_back(modal_id);
        ++frames.current_questions;
    } else {
        // Stacked modals are inserted before the questions, so the questions stay at the end. With
        // current [A, Q] and one question, B makes [A, B, Q], and next frame Q is still topmost.
        frames.current.insert(frames.current.end() - static_cast<std::ptrdiff_t>(frames.current_questions), modal_id);
    }

    OpenModal modal;
    modal.request.backdrop_clicked = backdrop(name, frames, layer);
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    // Escape goes only to the topmost modal, once per frame, and not while a popup is open; with
    // repeat off, holding the key asks only once.
    if (topmost && !frames.escape_taken && g.OpenPopupStack.Size == 0 &&
        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
        modal.request.escape_pressed = true;
        frames.escape_taken = true;
    }
    frames.open.push_back(modal);

    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    if (content_width > 0.0f) ImGui::SetNextWindowContentSize({content_width, 0.0f});
    if (appearing) ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, dialog_fill);
    ImGui::PushStyleColor(ImGuiCol_Border, dialog_border);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, dialog_corner_radius);
    ImGui::Begin(name.c_str(), nullptr, dialog_flags);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(2);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    if (layer == ModalLayer::Question) keep_above(frames, ImGui::GetCurrentWindow()->ID);
}

ModalRequest end_modal() {
    ModalFrames& frames = modal_frames();
    const ModalRequest request = frames.open.empty() ? ModalRequest{} : frames.open.back().request;
    if (!frames.open.empty()) frames.open.pop_back();
    ImGui::End();

    // The dialog's own menus, then the windows that stay above every modal.
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // Popups are raised above the dialog just raised, so the dialog's own menus stay visible.
    for (const ImGuiPopupData& popup : g.OpenPopupStack) {
        if (popup.Window != nullptr) ImGui::BringWindowToDisplayFront(popup.Window);
    }
    // Last frame's list also covers windows registered after this modal in the frame; windows not
    // drawn now or last frame are skipped.
    for (const auto* ids : {&frames.above_previous, &frames.above_current}) {
        for (const ImGuiID id : *ids) {
            ImGuiWindow* window = ImGui::FindWindowByID(id);
            if (window != nullptr && (window->Active || window->WasActive)) ImGui::BringWindowToDisplayFront(window);
        }
    }
    return request;
}

// Must run between the Begin and End of the window to keep above, since it takes the current
// window.
void keep_above_modals() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    keep_above(modal_frames(), window->ID);
    // Above a question drawn before it in this frame, too.
    ImGui::BringWindowToDisplayFront(window);
}

}  // namespace app::ui
