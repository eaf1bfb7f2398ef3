#include "app/ui/text_editor.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/utf8.hpp"

namespace app::ui {

namespace {

// One box's editing state, kept while the box is drawn.
struct EditorEntry {
    std::string source;  // the text as the caller last gave or took it
    TextEditBuffer buffer;
    int last_frame = 0;
    bool read_only = false;
    bool dragging = false;  // a press in the box is selecting
};

// The boxes of one ImGui context; forgotten with the context.
struct EditorRegistry {
    std::unordered_map<ImGuiID, EditorEntry> entries;
    ImGuiID last_active = 0;  // the box that last had the keyboard
    int swept_frame = 0;
};

// Boxes not drawn for this many frames give their memory back.
constexpr int editor_idle_frames = 600;

std::unordered_map<ImGuiContext*, EditorRegistry>& editor_registries() {
    static std::unordered_map<ImGuiContext*, EditorRegistry> registries;
    return registries;
}

EditorRegistry& current_editor_registry() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    auto [found, inserted] = editor_registries().try_emplace(context);
    if (inserted) {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = [](ImGuiContext* gone, ImGuiContextHook*) { editor_registries().erase(gone); };
        ImGui::AddContextHook(context, &hook);
    }
    EditorRegistry& registry = found->second;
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

// Characters a field takes from the keyboard or the clipboard: line breaks,
// and no other control or private-use characters.
bool takes_character(char32_t c) {
    if (c == U'\n') return true;
    if (c < 0x20 || c == 0x7F) return false;
    return c < 0xE000 || c > 0xF8FF;
}

std::size_t utf8_bytes(std::u32string_view chars) {
    std::size_t bytes = 0;
    for (const char32_t c : chars) bytes += base::utf8_length(c);
    return bytes;
}

// Inserts as much of `added` as the limits allow: the text may reach the
// larger of its limit and its present size, so a text already over its
// limit never loses more than the selection it replaces.
void insert_within_limits(TextEditBuffer& buffer, std::u32string_view added, const TextEditorOptions& options) {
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
        const std::size_t selected = utf8_bytes(chars.substr(static_cast<std::size_t>(selection.start),
                                                             static_cast<std::size_t>(selection.end - selection.start)));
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
    if (take == 0) return;  // a full box refuses the text and keeps its selection
    buffer.insert(added.substr(0, take));
}

std::u32string taken_characters(std::u32string_view chars) {
    std::u32string taken;
    for (const char32_t c : chars) {
        if (takes_character(c)) taken.push_back(c);
    }
    return taken;
}

bool row_ends_line(std::u32string_view chars, const WrapRow& row) {
    return row.end > row.start && chars[static_cast<std::size_t>(row.end) - 1] == U'\n';
}

struct Frame {
    ImVec2 origin;  // the first row's top left, this frame
    float line_height = 0.0f;
    float page_height = 0.0f;
};

// Keys of the active box; returns true when it should let go of the keyboard.
bool handle_keys(EditorEntry& entry, const TextEditorOptions& options, const Frame& frame, ImGuiWindow& view,
                 bool& follow) {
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
    const bool copy = ((ctrl && pressed(ImGuiKey_C)) || (ctrl_only && pressed(ImGuiKey_Insert))) &&
                      buffer.has_selection();
    const bool paste = ((ctrl && pressed(ImGuiKey_V)) || (shift_only && pressed(ImGuiKey_Insert))) && writable;

    follow = true;
    if (pressed(ImGuiKey_LeftArrow)) {
        buffer.move(ctrl ? CaretMove::WordLeft : CaretMove::Left, shift);
    } else if (pressed(ImGuiKey_RightArrow)) {
        buffer.move(ctrl ? CaretMove::WordRight : CaretMove::Right, shift);
    } else if (pressed(ImGuiKey_UpArrow)) {
        if (ctrl) {
            ImGui::SetScrollY(&view, std::max(view.Scroll.y - frame.line_height, 0.0f));
            follow = false;
        } else {
            buffer.move(CaretMove::Up, shift);
        }
    } else if (pressed(ImGuiKey_DownArrow)) {
        if (ctrl) {
            ImGui::SetScrollY(&view, std::min(view.Scroll.y + frame.line_height, view.ScrollMax.y));
            follow = false;
        } else {
            buffer.move(CaretMove::Down, shift);
        }
    } else if (pressed(ImGuiKey_PageUp)) {
        buffer.move(CaretMove::Up, shift, page_rows);
        ImGui::SetScrollY(&view, std::max(view.Scroll.y - page_rows * frame.line_height, 0.0f));
    } else if (pressed(ImGuiKey_PageDown)) {
        buffer.move(CaretMove::Down, shift, page_rows);
        ImGui::SetScrollY(&view, std::min(view.Scroll.y + page_rows * frame.line_height, view.ScrollMax.y));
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
        // Ctrl+Enter leaves the box; Enter starts a new line.
        if (ctrl) return true;
        if (writable) insert_within_limits(buffer, U"\n", options);
    } else if (pressed(ImGuiKey_Escape)) {
        return true;
    } else if (ctrl && pressed(ImGuiKey_Z) && writable) {
        buffer.undo();
    } else if (ctrl && pressed(ImGuiKey_Y) && writable) {
        buffer.redo();
    } else if (ctrl && pressed(ImGuiKey_A)) {
        buffer.select_all();
    } else if (paste) {
        if (const char* clipboard = ImGui::GetClipboardText()) {
            insert_within_limits(buffer, taken_characters(decode_text(clipboard)), options);
        }
    } else {
        follow = false;
    }
    return false;
}

// A press places the cursor (Shift extends the selection), a double click
// selects a word, and a drag selects.
void handle_mouse(EditorEntry& entry, const Frame& frame, bool clicked, bool& follow) {
    const ImGuiIO& io = ImGui::GetIO();
    const float x = io.MousePos.x - frame.origin.x;
    const int row = static_cast<int>(std::floor((io.MousePos.y - frame.origin.y) / frame.line_height));
    TextEditBuffer& buffer = entry.buffer;
    if (clicked) {
        buffer.place(x, row, io.KeyShift);
        if (io.MouseDoubleClicked[0]) buffer.select_word(buffer.cursor());
        entry.dragging = !io.MouseDoubleClicked[0];
        follow = true;
    } else if (entry.dragging && io.MouseDown[0] && (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f)) {
        buffer.place(x, row, true);
        follow = true;
    }
    if (!io.MouseDown[0]) entry.dragging = false;
}

void handle_typing(EditorEntry& entry, const TextEditorOptions& options) {
    ImGuiIO& io = ImGui::GetIO();
    const bool shortcut = io.KeyCtrl && !io.KeyAlt;
    if (!options.read_only && !shortcut) {
        for (const ImWchar c : io.InputQueueCharacters) {
            if (takes_character(c)) {
                const char32_t typed = c;
                insert_within_limits(entry.buffer, std::u32string_view(&typed, 1), options);
            }
        }
    }
    io.InputQueueCharacters.resize(0);
}

// Scrolls the view so that the cursor's row shows whole; returns how far
// the rows moved up.
float follow_cursor(EditorEntry& entry, ImGuiWindow& view, const Frame& frame, float padding, float content) {
    const float top = static_cast<float>(entry.buffer.cursor_row()) * frame.line_height;
    const float bottom = top + frame.line_height;
    const float view_height = view.InnerRect.GetHeight();
    float scroll = view.Scroll.y;
    if (top < scroll) scroll = top;
    else if (bottom + 2.0f * padding > scroll + view_height) scroll = bottom + 2.0f * padding - view_height;
    scroll = std::clamp(scroll, 0.0f, std::max(content - view_height, 0.0f));
    const float moved = scroll - view.Scroll.y;
    view.Scroll.y = scroll;
    return moved;
}

void draw_rows(EditorEntry& entry, ImGuiWindow& view, const Frame& frame, bool active,
               const TextEditorOptions& options, const CharAdvance& advance) {
    ImDrawList& draw = *view.DrawList;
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
    const ImRect clip = view.InnerClipRect;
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
        const float x = frame.origin.x + buffer.x_of(buffer.cursor());
        const float y = frame.origin.y + static_cast<float>(r) * frame.line_height;
        draw.AddLine({x, y + 0.5f}, {x, y + frame.line_height - 1.5f}, text_colour);
    }
}

}  // namespace

const std::string* text_editor(std::string_view id_text, std::string_view text, const TextEditorOptions& options) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return nullptr;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiIO& io = g.IO;
    const ImGuiStyle& style = g.Style;
    const std::string label = "##" + std::string(id_text);
    const ImGuiID id = window->GetID(label.c_str());

    const ImVec2 frame_size =
        ImGui::CalcItemSize(options.size, ImGui::CalcItemWidth(), g.FontSize * 8.0f + style.FramePadding.y * 2.0f);
    const ImVec2 start = window->DC.CursorPos;
    const ImRect frame_bb(start, {start.x + frame_size.x, start.y + frame_size.y});
    ImGui::BeginGroup();
    ImGui::ItemSize(frame_bb, style.FramePadding.y);
    if (!ImGui::ItemAdd(frame_bb, id, &frame_bb, ImGuiItemFlags_Inputable)) {
        ImGui::EndGroup();
        return nullptr;
    }
    const bool tabbed = (g.LastItemData.StatusFlags & ImGuiItemStatusFlags_FocusedByTabbing) != 0;
    window->DC.CursorPos = start;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, style.Colors[ImGuiCol_FrameBg]);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, style.FrameRounding);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, style.FrameBorderSize);
    const bool shown = ImGui::BeginChildEx(label.c_str(), id, frame_size, true, ImGuiWindowFlags_NoMove);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    if (!shown) {
        ImGui::EndChild();
        ImGui::EndGroup();
        return nullptr;
    }
    ImGuiWindow& view = *g.CurrentWindow;
    view.DC.NavLayersActiveMaskNext |= 1 << view.DC.NavLayerCurrent;

    EditorRegistry& registry = current_editor_registry();
    auto [found, created] = registry.entries.try_emplace(id);
    EditorEntry& entry = found->second;
    if (created || entry.source != text) {
        entry.source = text;
        entry.buffer.assign(text);
    }
    entry.last_frame = g.FrameCount;
    entry.read_only = options.read_only;

    ImFont* font = ImGui::GetFont();
    const float scale = g.FontSize / font->FontSize;
    const CharAdvance advance = [font, scale](char32_t c) {
        return (c <= 0xFFFF ? font->GetCharAdvance(static_cast<ImWchar>(c)) : font->FallbackAdvanceX) * scale;
    };
    const ImVec2 content_origin{view.DC.CursorPos.x + style.FramePadding.x,
                                view.DC.CursorPos.y + style.FramePadding.y};
    // Rows end as far from the box's right edge (or its scroll bar) as they start from its left.
    const float inset = view.WindowPadding.x + style.FramePadding.x;
    const float wrap_width = std::max(frame_size.x - view.ScrollbarSizes.x - 2.0f * inset, 1.0f);
    entry.buffer.set_wrap(wrap_width, advance, font, g.FontSize);
    Frame frame{content_origin, g.FontSize, view.InnerRect.GetHeight() - style.FramePadding.y};

    const bool hovered = ImGui::ItemHoverable(frame_bb, id);
    if (hovered) g.MouseCursor = ImGuiMouseCursor_TextInput;
    const bool clicked = hovered && io.MouseClicked[0];
    const bool by_navigation =
        g.ActiveId != id &&
        (g.NavActivateInputId == id || (g.NavActivateId == id && g.NavInputSource == ImGuiInputSource_Keyboard));
    // Dragging the box's own scroll bar takes the keyboard away for a while; it comes back after.
    const bool scrolled = g.ActiveId == 0 && registry.last_active == id &&
                          g.ActiveIdPreviousFrame == ImGui::GetWindowScrollbarID(&view, ImGuiAxis_Y);
    const bool make_active = clicked || by_navigation || tabbed || scrolled;
    if (make_active && g.ActiveId != id) {
        ImGui::SetActiveID(id, window);
        ImGui::SetFocusID(id, window);
        ImGui::FocusWindow(window);
    }
    bool leave = g.ActiveId == id && io.MouseClicked[0] && !make_active;
    const bool active = g.ActiveId == id;
    if (active) registry.last_active = id;
    bool follow = false;
    const std::uint64_t version_before = entry.buffer.version();
    if (active) {
        g.ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right) | (1 << ImGuiDir_Up) |
                                     (1 << ImGuiDir_Down);
        g.ActiveIdUsingNavInputMask |= 1 << ImGuiNavInput_Cancel;
        g.ActiveIdUsingKeyInputMask |= (ImU64{1} << ImGuiKey_Home) | (ImU64{1} << ImGuiKey_End) |
                                       (ImU64{1} << ImGuiKey_PageUp) | (ImU64{1} << ImGuiKey_PageDown);
        handle_mouse(entry, frame, clicked, follow);
        if (!by_navigation) handle_typing(entry, options);
        if (!g.ActiveIdIsJustActivated && !leave) leave = handle_keys(entry, options, frame, view, follow);
    }

    const float line_height = frame.line_height;
    const float content_height =
        static_cast<float>(entry.buffer.rows().size()) * line_height + style.FramePadding.y * 2.0f;
    if (active && follow) frame.origin.y -= follow_cursor(entry, view, frame, style.FramePadding.y, content_height);
    draw_rows(entry, view, frame, active, options, advance);

    ImGui::SetCursorScreenPos(content_origin);
    ImGui::Dummy({1.0f, content_height - style.FramePadding.y});
    ImGui::EndChild();
    ImGui::EndGroup();

    const bool changed = entry.buffer.version() != version_before;
    if (changed) {
        entry.source = entry.buffer.utf8();
        ImGui::MarkItemEdited(id);
    }
    if (g.ActiveId == id) {
        if (leave) {
            ImGui::ClearActiveID();
            registry.last_active = 0;
        } else {
            // The box keeps the keyboard but lets the pointer reach other widgets unless it is selecting.
            g.ActiveIdAllowOverlap = !io.MouseDown[0];
            g.WantTextInputNextFrame = 1;
        }
    }
    return changed ? &entry.source : nullptr;
}

std::optional<TextSpan> editor_selection(ImGuiID id) {
    const EditorEntry* entry = find_editor(id);
    if (entry == nullptr) return std::nullopt;
    return entry->buffer.selection();
}

bool select_in_editor(ImGuiID id, TextSpan span) {
    EditorEntry* entry = find_editor(id);
    if (entry == nullptr) return false;
    entry->buffer.select(span.start, span.end);
    return true;
}

std::optional<bool> editor_read_only(ImGuiID id) {
    const EditorEntry* entry = find_editor(id);
    if (entry == nullptr) return std::nullopt;
    return entry->read_only;
}

}  // namespace app::ui
