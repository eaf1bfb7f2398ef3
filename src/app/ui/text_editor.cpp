#include "app/ui/text_editor.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "base/utf8.hpp"
#include "platform/per_context.hpp"
#include "platform/typed_text.hpp"

namespace app::ui {

namespace {

// One box's editing state, kept while the box is drawn.
struct EditorEntry {
    std::string source;  // the text as the caller last gave or took it
    TextEditBuffer buffer;
    int last_frame = 0;
    bool read_only = false;
    bool dragging = false;  // a press in the box is selecting
    bool had_keyboard = false;  // its cursor and selection mean something only once it has
    float scroll_x = 0.0f;  // a single-line box's sideways scroll while it has the keyboard
};

// The boxes of one ImGui context; forgotten with the context.
struct EditorRegistry {
    std::unordered_map<ImGuiID, EditorEntry> entries;
    ImGuiID last_active = 0;  // the box that last had the keyboard
    int swept_frame = 0;
    EditorEvents events;
};

// Boxes not drawn for this many frames give their memory back.
constexpr int editor_idle_frames = 600;

EditorRegistry& current_editor_registry() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    EditorRegistry& registry = platform::per_context_value<EditorRegistry>();
    const int frame = context->FrameCount;
    if (frame - registry.swept_frame > editor_idle_frames) {
        std::erase_if(registry.entries, [&](const auto& entry) {
            return frame - entry.second.last_frame > editor_idle_frames && entry.first != context->ActiveId;
        });
        registry.swept_frame = frame;
    }
    return registry;
}

EditorEntry* find_editor(ImGuiID id) {
    if (ImGui::GetCurrentContext() == nullptr) return nullptr;
    EditorRegistry& registry = current_editor_registry();
    const auto found = registry.entries.find(id);
    return found == registry.entries.end() ? nullptr : &found->second;
}

// The characters a box takes from typed or pasted text: a CR LF pair or a
// lone CR becomes a line break, which a single-line box drops; tabs stay;
// NUL and the other control characters go.
std::u32string taken_characters(std::u32string_view chars, bool single_line) {
    std::u32string taken;
    taken.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == U'\r') {
            if (i + 1 < chars.size() && chars[i + 1] == U'\n') continue;  // the LF that follows stands for both
            c = U'\n';
        }
        if (c == U'\n') {
            if (!single_line) taken.push_back(c);
        } else if (c == U'\t' || (c >= 0x20 && c != 0x7F)) {
            taken.push_back(c);
        }
    }
    return taken;
}

std::size_t utf8_bytes(std::u32string_view chars) {
    std::size_t bytes = 0;
    for (const char32_t c : chars) bytes += base::utf8_length(c);
    return bytes;
}

enum class Arrival { Typed, Pasted };

// Inserts as much of `added` as the limits allow: the text may reach the
// larger of its limit and its present size, so a text already over its
// limit never loses more than the selection it replaces. False when the
// limits kept some of it out.
bool insert_within_limits(TextEditBuffer& buffer, std::u32string_view added, const TextEditorOptions& options,
                          Arrival arrival) {
    const TextSpan selection = buffer.selection();
    const std::u32string_view chars = buffer.chars();
    const std::size_t kept_chars = static_cast<std::size_t>(buffer.size() - (selection.end - selection.start));
    std::size_t room_chars = added.size();
    if (options.max_chars > 0) {
        const std::size_t allowed = std::max(options.max_chars, static_cast<std::size_t>(buffer.size()));
        room_chars = allowed - kept_chars;
    }
    std::size_t room_bytes = SIZE_MAX;
    if (options.max_bytes > 0) {
        const std::size_t bytes = buffer.utf8().size();
        const std::size_t selected = utf8_bytes(chars.substr(
            static_cast<std::size_t>(selection.start), static_cast<std::size_t>(selection.end - selection.start)));
        room_bytes = std::max(options.max_bytes, bytes) - (bytes - selected);
    }
    std::size_t take = 0;
    std::size_t bytes = 0;
    while (take < added.size() && take < room_chars) {
        const std::size_t next = base::utf8_length(added[take]);
        if (bytes + next > room_bytes) break;
        bytes += next;
        ++take;
    }
    // A full box refuses the text and keeps its selection.
    if (take > 0) {
        if (arrival == Arrival::Typed) {
            buffer.type(added.substr(0, take), ImGui::GetTime());
        } else {
            buffer.insert(added.substr(0, take));
        }
    }
    return take == added.size();
}

void paste(EditorEntry& entry, const TextEditorOptions& options, EditorEvents& events) {
    const char* clipboard = ImGui::GetClipboardText();
    if (clipboard == nullptr) return;
    const std::u32string pasted = taken_characters(decode_text(clipboard), options.single_line);
    if (!insert_within_limits(entry.buffer, pasted, options, Arrival::Pasted)) {
        events.paste_cut_to = options.max_chars > 0 ? options.max_chars : options.max_bytes;
    }
}

bool row_ends_line(std::u32string_view chars, const WrapRow& row) {
    return row.end > row.start && chars[static_cast<std::size_t>(row.end) - 1] == U'\n';
}

struct Frame {
    ImVec2 origin;  // the first row's top left, this frame
    float line_height = 0.0f;
    float page_height = 0.0f;
    float row_room = 0.0f;  // how far a row reaches to the right
};

// Keys of the active box; returns true when it should let go of the
// keyboard, and sets `follow` when the view should follow the cursor. `view` is a multi-line box's scrolling window.
bool handle_keys(EditorEntry& entry, const TextEditorOptions& options, const Frame& frame, ImGuiWindow* view,
                 EditorEvents& events, bool& follow) {
    const ImGuiIO& io = ImGui::GetIO();
    TextEditBuffer& buffer = entry.buffer;
    const bool shift = io.KeyShift;
    const bool ctrl = io.KeyCtrl && !io.KeySuper;
    const bool shift_only = io.KeyShift && !io.KeyCtrl && !io.KeyAlt && !io.KeySuper;
    const bool ctrl_only = io.KeyCtrl && !io.KeyShift && !io.KeyAlt && !io.KeySuper;
    const bool writable = !options.read_only;
    const int page_rows = std::max(static_cast<int>(frame.page_height / frame.line_height), 1);
    const auto pressed = [](ImGuiKey key) { return ImGui::IsKeyPressedMap(key); };
    const bool cut = ((ctrl && pressed(ImGuiKey_X)) || (shift_only && pressed(ImGuiKey_Delete))) && writable &&
                     buffer.has_selection();
    const bool copy =
        ((ctrl && pressed(ImGuiKey_C)) || (ctrl_only && pressed(ImGuiKey_Insert))) && buffer.has_selection();
    const bool pasting = ((ctrl && pressed(ImGuiKey_V)) || (shift_only && pressed(ImGuiKey_Insert))) && writable;
    const auto scroll_by = [&](float rows) {
        ImGui::SetScrollY(view, std::clamp(view->Scroll.y + rows * frame.line_height, 0.0f, view->ScrollMax.y));
    };

    bool shows_cursor = true;
    if (pressed(ImGuiKey_LeftArrow)) {
        buffer.move(ctrl ? CaretMove::WordLeft : CaretMove::Left, shift);
    } else if (pressed(ImGuiKey_RightArrow)) {
        buffer.move(ctrl ? CaretMove::WordRight : CaretMove::Right, shift);
    } else if (view != nullptr && pressed(ImGuiKey_UpArrow)) {
        if (ctrl) {
            scroll_by(-1.0f);
            shows_cursor = false;
        } else {
            buffer.move(CaretMove::Up, shift);
        }
    } else if (view != nullptr && pressed(ImGuiKey_DownArrow)) {
        if (ctrl) {
            scroll_by(1.0f);
            shows_cursor = false;
        } else {
            buffer.move(CaretMove::Down, shift);
        }
    } else if (view != nullptr && pressed(ImGuiKey_PageUp)) {
        buffer.move(CaretMove::Up, shift, page_rows);
        scroll_by(static_cast<float>(-page_rows));
    } else if (view != nullptr && pressed(ImGuiKey_PageDown)) {
        buffer.move(CaretMove::Down, shift, page_rows);
        scroll_by(static_cast<float>(page_rows));
    } else if (pressed(ImGuiKey_Home)) {
        buffer.move(ctrl ? CaretMove::TextStart : CaretMove::RowStart, shift);
    } else if (pressed(ImGuiKey_End)) {
        buffer.move(ctrl ? CaretMove::TextEnd : CaretMove::RowEnd, shift);
    } else if (cut || copy) {
        ImGui::SetClipboardText(buffer.selected_utf8().c_str());
        if (cut) buffer.erase_selection();
    } else if (pressed(ImGuiKey_Delete) && writable) {
        buffer.erase_forward(ctrl);
    } else if (pressed(ImGuiKey_Backspace) && writable) {
        buffer.erase_back(ctrl);
    } else if (pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter)) {
        // Enter leaves a single-line box, Ctrl+Enter any box; Enter starts a new line.
        if (ctrl || options.single_line) return true;
        if (writable) insert_within_limits(buffer, U"\n", options, Arrival::Typed);
    } else if (pressed(ImGuiKey_Escape)) {
        return true;
    } else if (ctrl && pressed(ImGuiKey_Z) && writable) {
        if (shift) {
            buffer.redo();
        } else {
            buffer.undo();
        }
    } else if (ctrl && pressed(ImGuiKey_Y) && writable) {
        buffer.redo();
    } else if (ctrl && pressed(ImGuiKey_A)) {
        buffer.select_all();
    } else if (pasting) {
        paste(entry, options, events);
    } else {
        shows_cursor = false;
    }
    follow = follow || shows_cursor;
    return false;
}

// A press places the cursor (Shift extends the selection), a double click
// selects a word, and a drag selects. Returns whether the pointer, dragging,
// is past the box's edge: the box then scrolls a row towards it.
bool handle_mouse(EditorEntry& entry, const Frame& frame, const ImRect& inner, bool single_line, bool clicked,
                  bool& follow) {
    const ImGuiIO& io = ImGui::GetIO();
    TextEditBuffer& buffer = entry.buffer;
    const auto row_at = [&](float y) { return static_cast<int>(std::floor((y - frame.origin.y) / frame.line_height)); };
    const float x = io.MousePos.x - frame.origin.x;
    int row = row_at(io.MousePos.y);
    bool past_edge = false;
    if (clicked) {
        buffer.place(x, row, io.KeyShift);
        if (io.MouseDoubleClicked[0]) buffer.select_word(buffer.cursor());
        entry.dragging = !io.MouseDoubleClicked[0];
        follow = true;
    } else if (entry.dragging && io.MouseDown[0]) {
        // Past the top or the bottom, the row beyond the ones in view.
        if (!single_line && io.MousePos.y < inner.Min.y) row = std::min(row, row_at(inner.Min.y) - 1);
        if (!single_line && io.MousePos.y > inner.Max.y) row = std::max(row, row_at(inner.Max.y - 1.0f) + 1);
        past_edge = single_line ? io.MousePos.x < inner.Min.x || io.MousePos.x > inner.Max.x
                                : io.MousePos.y < inner.Min.y || io.MousePos.y > inner.Max.y;
        if (past_edge || io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f) {
            buffer.place(x, row, true);
            follow = true;
        }
    }
    if (!io.MouseDown[0]) entry.dragging = false;
    return past_edge && entry.dragging;
}

void handle_typing(EditorEntry& entry, const TextEditorOptions& options) {
    ImGuiIO& io = ImGui::GetIO();
    const std::string typed = platform::take_typed_text();
    const bool shortcut = io.KeyCtrl && !io.KeyAlt;
    if (!options.read_only && !shortcut && !typed.empty()) {
        const std::u32string taken = taken_characters(decode_text(typed), options.single_line);
        if (!taken.empty()) insert_within_limits(entry.buffer, taken, options, Arrival::Typed);
    }
    // The box has had the frame's characters; ImGui's copy goes unread.
    io.InputQueueCharacters.resize(0);
}

// Scrolls a multi-line box so that the cursor's row shows whole inside the
// padding; returns how far the rows moved up.
float follow_cursor(EditorEntry& entry, ImGuiWindow& view, const Frame& frame, float padding, float content) {
    const float top = padding + static_cast<float>(entry.buffer.cursor_row()) * frame.line_height;
    const float bottom = top + frame.line_height;
    const float view_height = view.InnerRect.GetHeight();
    float scroll = view.Scroll.y;
    if (top - padding < scroll) {
        scroll = top - padding;
    } else if (bottom + padding > scroll + view_height) {
        scroll = bottom + padding - view_height;
    }
    scroll = std::clamp(scroll, 0.0f, std::max(content - view_height, 0.0f));
    const float moved = scroll - view.Scroll.y;
    view.Scroll.y = scroll;
    return moved;
}

// Scrolls a single-line box sideways so that the cursor shows, a quarter of
// the box at a time, as ImGui's own fields do.
void follow_cursor_sideways(EditorEntry& entry, float visible_width) {
    const float x = entry.buffer.x_of(entry.buffer.cursor());
    const float step = visible_width * 0.25f;
    if (x < entry.scroll_x) {
        entry.scroll_x = std::floor(std::max(x - step, 0.0f));
    } else if (x - visible_width >= entry.scroll_x) {
        entry.scroll_x = std::floor(x - visible_width + step);
    }
}

void draw_rows(EditorEntry& entry, ImDrawList& draw, const ImRect& clip, const Frame& frame, bool active,
               const TextEditorOptions& options, const CharAdvance& advance) {
    TextEditBuffer& buffer = entry.buffer;
    const std::vector<WrapRow>& rows = buffer.rows();
    const std::u32string_view chars = buffer.chars();
    const std::string& utf8 = buffer.utf8();
    ImFont* font = ImGui::GetFont();
    const float font_size = ImGui::GetFontSize();
    if (chars.empty() && !options.hint.empty()) {
        draw.AddText(font, font_size, frame.origin, ImGui::GetColorU32(ImGuiCol_TextDisabled), options.hint.data(),
                     options.hint.data() + options.hint.size());
    }
    const int last_row = static_cast<int>(rows.size()) - 1;
    const int first = std::clamp(static_cast<int>((clip.Min.y - frame.origin.y) / frame.line_height), 0, last_row);
    const int last = std::clamp(static_cast<int>((clip.Max.y - frame.origin.y) / frame.line_height), 0, last_row);
    const TextSpan selection = buffer.selection();
    const bool show_selection = active && selection.start != selection.end;
    const ImU32 selection_colour = ImGui::GetColorU32(ImGuiCol_TextSelectedBg);
    const ImU32 text_colour = ImGui::GetColorU32(ImGuiCol_Text);
    for (int r = first; r <= last; ++r) {
        const WrapRow& row = rows[static_cast<std::size_t>(r)];
        const float y = frame.origin.y + static_cast<float>(r) * frame.line_height;
        const bool ends_line = row_ends_line(chars, row);
        if (show_selection && selection.start < row.end && selection.end >= row.start) {
            const int from = std::max(selection.start, row.start);
            const int to = std::min(selection.end, ends_line ? row.end - 1 : row.end);
            const float x0 = buffer.x_in_row(r, from);
            float x1 = buffer.x_in_row(r, to);
            // A selected line break shows as half a space.
            if (ends_line && selection.end >= row.end) x1 += advance(U' ') * 0.5f;
            if (x1 > x0) {
                draw.AddRectFilled({frame.origin.x + x0, y}, {frame.origin.x + x1, y + frame.line_height},
                                   selection_colour);
            }
        }
        const int byte_end = ends_line ? row.byte_end - 1 : row.byte_end;
        if (byte_end > row.byte_start) {
            draw.AddText(font, font_size, {frame.origin.x, y}, text_colour, utf8.data() + row.byte_start,
                         utf8.data() + byte_end);
        }
    }
    if (active && !options.read_only) {
        const int r = buffer.cursor_row();
        // Spaces hang past a row's end; the cursor among them stays at the edge.
        const float x = frame.origin.x + std::min(buffer.x_of(buffer.cursor()), frame.row_room);
        const float y = frame.origin.y + static_cast<float>(r) * frame.line_height;
        draw.AddLine({x, y + 0.5f}, {x, y + frame.line_height - 1.5f}, text_colour);
    }
}

// How the box came to have the keyboard in this frame, if it did.
struct Activation {
    bool clicked = false;
    bool by_navigation = false;  // keyboard navigation or a command from outside
    bool tabbed = false;
    [[nodiscard]] bool any() const { return clicked || by_navigation || tabbed; }
};

Activation activation(ImGuiID id, const ImRect& frame_bb, bool tabbed) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const bool hovered = ImGui::ItemHoverable(frame_bb, id);
    if (hovered) g.MouseCursor = ImGuiMouseCursor_TextInput;
    return {
        .clicked = hovered && g.IO.MouseClicked[0],
        .by_navigation = g.ActiveId != id && (g.NavActivateInputId == id ||
                                              (g.NavActivateId == id && g.NavInputSource == ImGuiInputSource_Keyboard)),
        .tabbed = tabbed};
}

void take_keyboard(ImGuiID id, ImGuiWindow* window) {
    ImGui::SetActiveID(id, window);
    ImGui::SetFocusID(id, window);
    ImGui::FocusWindow(window);
}

// Keys the active box reads that ImGui would otherwise use to move between widgets.
void claim_keys(bool single_line) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    g.ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right);
    g.ActiveIdUsingNavInputMask |= 1 << ImGuiNavInput_Cancel;
    g.ActiveIdUsingKeyInputMask |= (ImU64{1} << ImGuiKey_Home) | (ImU64{1} << ImGuiKey_End);
    if (single_line) return;
    g.ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Up) | (1 << ImGuiDir_Down);
    g.ActiveIdUsingKeyInputMask |= (ImU64{1} << ImGuiKey_PageUp) | (ImU64{1} << ImGuiKey_PageDown);
}

EditorEntry& entry_for(EditorRegistry& registry, ImGuiID id, std::string_view text, const TextEditorOptions& options) {
    auto [found, created] = registry.entries.try_emplace(id);
    EditorEntry& entry = found->second;
    // A single-line box with the keyboard holds the text being typed, as
    // ImGui's own fields do: a caller that refuses a text (a blank name)
    // keeps its own until the box lets go.
    const bool typing_here = options.single_line && ImGui::GetActiveID() == id;
    if (created || (entry.source != text && !typing_here)) {
        entry.source = text;
        entry.buffer.assign(text);
    }
    entry.last_frame = ImGui::GetFrameCount();
    entry.read_only = options.read_only;
    return entry;
}

CharAdvance font_advance() {
    ImFont* font = ImGui::GetFont();
    const float scale = ImGui::GetFontSize() / font->FontSize;
    return [font, scale](char32_t c) {
        return (c <= 0xFFFF ? font->GetCharAdvance(static_cast<ImWchar>(c)) : font->FallbackAdvanceX) * scale;
    };
}

// Lets go of the keyboard when asked to, or keeps it for the next frame.
void keep_or_leave(EditorRegistry& registry, EditorEntry& entry, ImGuiID id, bool leave) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.ActiveId != id) {
        entry.scroll_x = 0.0f;
    } else if (leave) {
        ImGui::ClearActiveID();
        registry.last_active = 0;
        entry.scroll_x = 0.0f;
        entry.dragging = false;
    } else {
        // The box keeps the keyboard but lets the pointer reach other widgets unless it is selecting.
        g.ActiveIdAllowOverlap = !g.IO.MouseDown[0];
        g.WantTextInputNextFrame = 1;
    }
}

// After the box's last item and after it let go of the keyboard, so that a
// box that Enter left in the frame it was edited still counts as
// deactivated after an edit.
const std::string* report_edit(EditorEntry& entry, ImGuiID id, bool changed) {
    if (!changed) return nullptr;
    entry.source = entry.buffer.utf8();
    ImGui::MarkItemEdited(id);
    return &entry.source;
}

const std::string* single_line_editor(ImGuiID id, std::string_view text, const TextEditorOptions& options) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiStyle& style = g.Style;
    const ImVec2 frame_size =
        ImGui::CalcItemSize({options.size.x, 0.0f}, ImGui::CalcItemWidth(), g.FontSize + style.FramePadding.y * 2.0f);
    const ImVec2 start = window->DC.CursorPos;
    const ImRect frame_bb(start, {start.x + frame_size.x, start.y + frame_size.y});
    ImGui::ItemSize(frame_bb, style.FramePadding.y);
    if (!ImGui::ItemAdd(frame_bb, id, &frame_bb, ImGuiItemFlags_Inputable)) return nullptr;

    EditorRegistry& registry = current_editor_registry();
    EditorEntry& entry = entry_for(registry, id, text, options);
    const CharAdvance advance = font_advance();
    entry.buffer.set_wrap(FLT_MAX, advance, ImGui::GetFont(), g.FontSize);
    const float visible_width = std::max(frame_size.x - 2.0f * style.FramePadding.x, 1.0f);
    const ImRect inner(frame_bb.Min.x + style.FramePadding.x, frame_bb.Min.y + style.FramePadding.y,
                       frame_bb.Max.x - style.FramePadding.x, frame_bb.Max.y - style.FramePadding.y);

    const Activation how =
        activation(id, frame_bb, (g.LastItemData.StatusFlags & ImGuiItemStatusFlags_FocusedByTabbing) != 0);
    if (how.any() && g.ActiveId != id) {
        take_keyboard(id, window);
        // Reached from the keyboard, the field offers its whole text, as ImGui's own fields do.
        if (!how.clicked) entry.buffer.select_all();
    }
    bool leave = g.ActiveId == id && g.IO.MouseClicked[0] && !how.any();
    const bool active = g.ActiveId == id;
    if (active) {
        registry.last_active = id;
        entry.had_keyboard = true;
    }
    const std::uint64_t version_before = entry.buffer.version();
    Frame frame{{inner.Min.x - entry.scroll_x, inner.Min.y}, g.FontSize, g.FontSize, FLT_MAX};
    if (active) {
        claim_keys(true);
        bool follow = false;  // a single row follows its cursor whatever moved it
        if (handle_mouse(entry, frame, inner, true, how.clicked, follow)) registry.events.scrolling_selection = true;
        if (!how.by_navigation) handle_typing(entry, options);
        if (!g.ActiveIdIsJustActivated && !leave)
            leave = handle_keys(entry, options, frame, nullptr, registry.events, follow);
        follow_cursor_sideways(entry, visible_width);
        frame.origin.x = inner.Min.x - entry.scroll_x;
    }

    ImGui::RenderNavHighlight(frame_bb, id);
    ImGui::RenderFrame(frame_bb.Min, frame_bb.Max, ImGui::GetColorU32(ImGuiCol_FrameBg), true, style.FrameRounding);
    ImDrawList& draw = *window->DrawList;
    draw.PushClipRect(frame_bb.Min, frame_bb.Max, true);
    draw_rows(entry, draw, frame_bb, frame, active, options, advance);
    draw.PopClipRect();
    keep_or_leave(registry, entry, id, leave);
    return report_edit(entry, id, entry.buffer.version() != version_before);
}

const std::string* multi_line_editor(ImGuiID id, const std::string& label, std::string_view text,
                                     const TextEditorOptions& options) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiIO& io = g.IO;
    const ImGuiStyle& style = g.Style;
    const float padding_y = style.FramePadding.y;
    const auto rows_height = [&](int rows) { return g.FontSize * static_cast<float>(rows) + 2.0f * padding_y; };
    const ImVec2 size{options.size.x, options.rows > 0 ? rows_height(options.rows) : options.size.y};
    const ImVec2 frame_size = ImGui::CalcItemSize(size, ImGui::CalcItemWidth(), rows_height(8));
    const ImVec2 start = window->DC.CursorPos;
    const ImRect frame_bb(start, {start.x + frame_size.x, start.y + frame_size.y});
    ImGui::BeginGroup();
    ImGui::ItemSize(frame_bb, padding_y);
    if (!ImGui::ItemAdd(frame_bb, id, &frame_bb, ImGuiItemFlags_Inputable)) {
        ImGui::EndGroup();
        return nullptr;
    }
    const bool tabbed = (g.LastItemData.StatusFlags & ImGuiItemStatusFlags_FocusedByTabbing) != 0;
    window->DC.CursorPos = start;
    // The box's padding is the frame's, so that a height of n rows and the
    // padding shows n rows whole.
    ImGui::PushStyleColor(ImGuiCol_ChildBg, style.Colors[ImGuiCol_FrameBg]);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, style.FrameRounding);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, style.FrameBorderSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, style.FramePadding);
    const bool shown = ImGui::BeginChildEx(label.c_str(), id, frame_size, true,
                                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysUseWindowPadding);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
    if (!shown) {
        ImGui::EndChild();
        ImGui::EndGroup();
        return nullptr;
    }
    ImGuiWindow& view = *g.CurrentWindow;
    view.DC.NavLayersActiveMaskNext |= 1 << view.DC.NavLayerCurrent;

    EditorRegistry& registry = current_editor_registry();
    EditorEntry& entry = entry_for(registry, id, text, options);
    const CharAdvance advance = font_advance();
    const ImVec2 content_origin = view.DC.CursorPos;
    // Rows end as far from the box's right edge (or its scroll bar) as they start from its left.
    const float wrap_width = std::max(frame_size.x - view.ScrollbarSizes.x - 2.0f * style.FramePadding.x, 1.0f);
    entry.buffer.set_wrap(wrap_width, advance, ImGui::GetFont(), g.FontSize);
    const ImRect inner(view.InnerRect.Min.x + style.FramePadding.x, view.InnerRect.Min.y + padding_y,
                       view.InnerRect.Max.x - style.FramePadding.x, view.InnerRect.Max.y - padding_y);
    Frame frame{content_origin, g.FontSize, inner.GetHeight(), wrap_width};

    const Activation how = activation(id, frame_bb, tabbed);
    // Dragging the box's own scroll bar takes the keyboard away for a while; it comes back after.
    const bool scrolled = g.ActiveId == 0 && registry.last_active == id &&
                          g.ActiveIdPreviousFrame == ImGui::GetWindowScrollbarID(&view, ImGuiAxis_Y);
    const bool make_active = how.any() || scrolled;
    if (make_active && g.ActiveId != id) take_keyboard(id, window);
    bool leave = g.ActiveId == id && io.MouseClicked[0] && !make_active;
    const bool active = g.ActiveId == id;
    if (active) {
        registry.last_active = id;
        entry.had_keyboard = true;
    }
    bool follow = false;
    const std::uint64_t version_before = entry.buffer.version();
    if (active) {
        claim_keys(false);
        if (handle_mouse(entry, frame, inner, false, how.clicked, follow)) registry.events.scrolling_selection = true;
        if (!how.by_navigation) handle_typing(entry, options);
        if (!g.ActiveIdIsJustActivated && !leave)
            leave = handle_keys(entry, options, frame, &view, registry.events, follow);
    }
    // Every edit shows where it was made.
    if (entry.buffer.version() != version_before) follow = true;

    const float content_height = static_cast<float>(entry.buffer.rows().size()) * frame.line_height;
    if (active && follow) {
        frame.origin.y -= follow_cursor(entry, view, frame, padding_y, content_height + 2.0f * padding_y);
    }
    draw_rows(entry, *view.DrawList, view.InnerClipRect, frame, active, options, advance);

    ImGui::SetCursorScreenPos(content_origin);
    ImGui::Dummy({1.0f, content_height});
    // Let go before the group ends, so that the group reports the box as deactivated.
    keep_or_leave(registry, entry, id, leave);
    ImGui::EndChild();
    ImGui::EndGroup();
    return report_edit(entry, id, entry.buffer.version() != version_before);
}

}  // namespace

const std::string* text_editor(std::string_view id_text, std::string_view text, const TextEditorOptions& options) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return nullptr;
    const std::string label = "##" + std::string(id_text);
    const ImGuiID id = window->GetID(label.c_str());
    if (options.single_line) return single_line_editor(id, text, options);
    return multi_line_editor(id, label, text, options);
}

std::optional<TextSpan> field_selection(ImGuiID id) {
    const EditorEntry* entry = find_editor(id);
    if (entry == nullptr || !entry->had_keyboard) return std::nullopt;
    return entry->buffer.selection();
}

void select_in_field(ImGuiID id, TextSpan span) {
    EditorEntry* entry = find_editor(id);
    if (entry != nullptr && entry->had_keyboard) entry->buffer.select(span.start, span.end);
}

bool field_read_only(ImGuiID id) {
    const EditorEntry* entry = find_editor(id);
    return entry != nullptr && entry->read_only;
}

EditorEvents take_editor_events() {
    if (ImGui::GetCurrentContext() == nullptr) return {};
    return std::exchange(current_editor_registry().events, {});
}

}  // namespace app::ui
