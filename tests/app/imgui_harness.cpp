/*
 * Implements ImGuiHarness, which owns an ImGui context, a platform InputQueue and the program's
 * ImGuiInputFeeder. The input methods append events to the queue's frame records as the window
 * would, with modifier keys wrapped around each key. run_frame takes the next record, lets an
 * optional filter edit it, feeds it to ImGuiIO, and runs NewFrame, the ui callback and Render.
 * click and tap_key combine these with the extra frames the toolkit needs to see both a press and
 * a release.
 */
#include "app/imgui_harness.hpp"

#include "app/fonts/ui_fonts.hpp"

#include <string>
#include <utility>

namespace test_support {

namespace {

// Only A–Z get a name, a lowercase letter, so GLFW_KEY_C gives "c"; other keys keep the default
// name.
platform::KeyEvent key_event(int key, platform::KeyAction action, platform::Modifiers modifiers) {
    platform::KeyEvent event;
    event.key = key;
    event.action = action;
    event.modifiers = modifiers;
    // A US layout: letter keys type their own letter.
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        event.name = std::string(1, static_cast<char>('a' + (key - GLFW_KEY_A)));
    return event;
}

}  // namespace

ImGuiHarness::ImGuiHarness(ImVec2 display_size) : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    // With no ini or log file, tests write nothing to disk and don't carry window layout between
    // runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = display_size;
    io.DeltaTime = frame_seconds;
    // As the program's OpenGL 3.3 renderer: long lists may pass 65,536 vertices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Uses the program's own key setup, so keys map to the toolkit as in the real window.
    platform::configure_imgui_keys(io);
    // Screens measure text with the real fonts. The system's fallback face is
    // left out: it fills only scripts no screen test writes (its own tests
    // install it) and would more than double the atlas's baking time, which
    // every screen test pays again in its own process.
    app::fonts::install_fonts(io, 1.0f, {});
}

ImGuiHarness::~ImGuiHarness() { ImGui::DestroyContext(context_); }

void ImGuiHarness::move_pointer(ImVec2 position) {
    platform::InputRecord& input = queue_.latest();
    input.pointer_moves.push_back({position.x, position.y});
    // Marks the pointer as inside the window again, undoing any earlier leave in that record.
    input.pointer_left = false;
}

// The queue picks the record a button event joins, so a press and a release queued back to back
// can land in different frames.
void ImGuiHarness::press_button(int button) { queue_.frame_for_button(button).buttons.push_back({button, true, {}, {}}); }

void ImGuiHarness::release_button(int button) {
    queue_.frame_for_button(button).buttons.push_back({button, false, {}, {}});
}

void ImGuiHarness::add_key(const platform::KeyEvent& event) { queue_.frame_for_key(event).keys.push_back(event); }

void ImGuiHarness::modifier_keys(platform::Modifiers modifiers, platform::KeyAction action) {
    // Modifiers are checked in a fixed order, Ctrl, Shift, Alt, Super, using the left-hand key of
    // each.
    const std::pair<bool, int> keys[] = {{modifiers.ctrl, GLFW_KEY_LEFT_CONTROL},
                                         {modifiers.shift, GLFW_KEY_LEFT_SHIFT},
                                         {modifiers.alt, GLFW_KEY_LEFT_ALT},
                                         {modifiers.super, GLFW_KEY_LEFT_SUPER}};
    for (const auto& [held, key] : keys) {
        if (held) add_key(key_event(key, action, modifiers));
    }
}

void ImGuiHarness::press_key(int key, platform::Modifiers modifiers) {
    modifier_keys(modifiers, platform::KeyAction::Press);
    add_key(key_event(key, platform::KeyAction::Press, modifiers));
}

void ImGuiHarness::release_key(int key, platform::Modifiers modifiers) {
    add_key(key_event(key, platform::KeyAction::Release, modifiers));
    // Reverses press_key's order: the key goes up first, then its modifiers.
    modifier_keys(modifiers, platform::KeyAction::Release);
}

void ImGuiHarness::paste_keystroke(std::string_view text) {
    constexpr platform::Modifiers ctrl{.ctrl = true};
    modifier_keys(ctrl, platform::KeyAction::Press);
    const platform::KeyEvent press = key_event(GLFW_KEY_V, platform::KeyAction::Press, ctrl);
    // The V press travels as a Paste clipboard event that carries the text and the press, not as a
    // key event. Only Ctrl and the V release go in as keys.
    queue_.frame_for_key(press).clipboard_events.push_back(
        {platform::ClipboardEventKind::Paste, std::string(text), press});
    release_key(GLFW_KEY_V, ctrl);
}

// Appends to any text already typed into the newest record.
void ImGuiHarness::type_text(std::string_view utf8) { queue_.latest().text += utf8; }

void ImGuiHarness::scroll(float lines_x, float lines_y) {
    platform::InputRecord& input = queue_.latest();
    // Wheel amounts add up within a record, so two scrolls before a frame act as one larger
    // scroll.
    input.wheel_x += lines_x;
    input.wheel_y += lines_y;
}

void ImGuiHarness::click(ImVec2 position, const std::function<void()>& ui, int button) {
    move_pointer(position);
    run_frame(ui);  // hover first, as a real pointer would
    press_button(button);
    release_button(button);
    run_frames(2, ui);  // the press, then the held-back release
}

void ImGuiHarness::tap_key(int key, platform::Modifiers modifiers, const std::function<void()>& ui) {
    press_key(key, modifiers);
    release_key(key, modifiers);
    // Press and release may land in separate records, so two frames let the toolkit see both.
    run_frames(2, ui);
}

void ImGuiHarness::run_frame(const std::function<void()>& ui) {
    run_frame(ui, [](platform::InputRecord&) {});
}

void ImGuiHarness::run_frame(const std::function<void()>& ui,
                             const std::function<void(platform::InputRecord&)>& filter) {
    // ImGui works on one current context, so it is set before every frame in case another harness
    // or test changed it.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Reset each frame so a test that altered DeltaTime can't skew timing in later frames.
    io.DeltaTime = frame_seconds;
    // take removes the record from the queue, so each event is applied to exactly one frame.
    platform::InputRecord input = queue_.take();
    filter(input);
    feeder_.apply(input, io);
    ImGui::NewFrame();
    ui();
    ImGui::Render();
}

void ImGuiHarness::run_frames(int count, const std::function<void()>& ui) {
    for (int i = 0; i < count; ++i) run_frame(ui);
}

}  // namespace test_support
