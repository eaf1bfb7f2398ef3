/*
 * Reads the last frame's ImGui draw data back into text, so tests can find labels much as a user
 * sees them. A map from each glyph's atlas UV rectangle back to its code point and font identifies
 * each textured quad. Consecutive quads of one font on one baseline are joined into runs, with the
 * gaps between them turned back into spaces, and every byte of a run keeps its glyph's screen box.
 * find_text searches those runs from the topmost down, and the click and key helpers drive the app
 * through the harness for the frames an interaction needs.
 */
#include "app/widget_probe.hpp"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace test_support {

namespace {

// x0, y0, x1 and advance are in the baked font's units; painted_texts scales them by the ratio of
// drawn width to baked width.
struct GlyphInfo {
    char32_t code = 0;
    const ImFont* font = nullptr;
    float x0 = 0.0f;  // the glyph's box relative to the pen
    float y0 = 0.0f;
    float x1 = 0.0f;
    float advance = 0.0f;
};

using UvKey = std::tuple<float, float, float, float>;

// Every glyph of every font of the atlas, by its place in the atlas.
std::map<UvKey, GlyphInfo> glyph_map() {
    // The key is the exact UV floats; emplace never overwrites, so when two glyphs share a UV
    // rectangle the first one found wins.
    std::map<UvKey, GlyphInfo> glyphs;
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts) {
        for (const ImFontGlyph& glyph : font->Glyphs) {
            // A glyph that is not visible draws no quad and so has nothing to match.
            if (!glyph.Visible) continue;
            glyphs.emplace(UvKey{glyph.U0, glyph.V0, glyph.U1, glyph.V1},
                           GlyphInfo{glyph.Codepoint, font, glyph.X0, glyph.Y0, glyph.X1, glyph.AdvanceX});
        }
    }
    return glyphs;
}

bool same_uv(const ImDrawVert& vertex, float u, float v) { return vertex.uv.x == u && vertex.uv.y == v; }

// Encodes one code point in one, two or three bytes. For example, 0xE9 becomes 0xC0|3 = 0xC3
// followed by 0x80|0x29 = 0xA9.
void append_utf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text being collected, with the font and baseline that the next glyph must share to continue
// it.
struct Run {
    PaintedText painted;
    const ImFont* font = nullptr;
    float pen_y = 0.0f;
    float pen_end = 0.0f;  // where the next glyph's pen would start
};

// A gap wider than 24 space widths starts a new run, so labels far apart on one line are not
// joined.
constexpr int max_gap_spaces = 24;

// Every byte of the character's UTF-8 gets the same box, so byte_rects always has the same length
// as text.
void add_character(PaintedText& painted, char32_t code, const ImRect& rect) {
    append_utf8(painted.text, code);
    painted.byte_rects.resize(painted.text.size(), rect);
}

}  // namespace

std::vector<PaintedText> painted_texts() {
    std::vector<PaintedText> texts;
    const ImDrawData* data = ImGui::GetDrawData();
    // Before any frame has been rendered there is no draw data, and so there are no texts.
    if (data == nullptr) return texts;
    const std::map<UvKey, GlyphInfo> glyphs = glyph_map();
    const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
    for (int list_index = 0; list_index < data->CmdListsCount; ++list_index) {
        const ImDrawList& list = *data->CmdLists[list_index];
        std::optional<Run> run;
        // Pushes the current run, if there is one, and clears it; it is called wherever the
        // continuity of the text breaks.
        const auto finish = [&] {
            if (run) texts.push_back(std::move(run->painted));
            run.reset();
        };
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // One text is painted in one go: anything else in between ends a run.
            finish();
            // Callbacks and commands that draw from another texture hold no glyphs.
            if (command.UserCallback != nullptr || command.TextureId != atlas) continue;
            const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
            // Indices are read one triangle at a time. A glyph is the two triangles a,a+1,a+2 and
            // a,a+2,a+3, so a matched quad also skips the second triple at the end of the loop
            // body.
            for (unsigned int i = 0; i + 3 <= command.ElemCount; i += 3) {
                const unsigned int a = indices[i];
                // Anything not shaped like that quad ends the run, and the scan moves on by a
                // single triangle.
                if (i + 6 > command.ElemCount || indices[i + 1] != a + 1 || indices[i + 2] != a + 2 ||
                    indices[i + 3] != a || indices[i + 4] != a + 2 || indices[i + 5] != a + 3) {
                    finish();
                    continue;
                }
                const ImDrawVert* v = list.VtxBuffer.Data + command.VtxOffset + a;
                // v[0] holds the top-left UV and v[2] the bottom-right one; the other two corners
                // must mix them, as in an axis-aligned glyph quad.
                const auto found = glyphs.find(UvKey{v[0].uv.x, v[0].uv.y, v[2].uv.x, v[2].uv.y});
                if (found == glyphs.end() || !same_uv(v[1], v[2].uv.x, v[0].uv.y) ||
                    !same_uv(v[3], v[0].uv.x, v[2].uv.y)) {
                    finish();
                    continue;
                }
                const GlyphInfo& glyph = found->second;
                const ImRect rect(v[0].pos, v[2].pos);
                const ImVec2 centre = rect.GetCenter();
                const ImVec4& clip = command.ClipRect;
                // A glyph whose centre lies outside the command's clip rectangle is skipped
                // without ending the run.
                if (centre.x < clip.x || centre.x > clip.z || centre.y < clip.y || centre.y > clip.w) {
                    i += 3;  // a clipped glyph shows nothing
                    continue;
                }
                // Text drawn at a size between the baked ones is the nearest baked font scaled.
                const float scale = glyph.x1 > glyph.x0 ? (v[2].pos.x - v[0].pos.x) / (glyph.x1 - glyph.x0) : 1.0f;
                // The pen position is recovered by undoing the glyph's scaled offset from the pen.
                const float pen_x = v[0].pos.x - glyph.x0 * scale;
                const float pen_y = v[0].pos.y - glyph.y0 * scale;
                const ImFontGlyph* space = glyph.font->FindGlyphNoFallback(U' ');
                // 4 units stand in for the space width when the font has no space glyph.
                const float space_advance = (space != nullptr ? space->AdvanceX : 4.0f) * scale;
                // A quad continues the run only if it has the same font, lies within half a point
                // of the run's baseline, starts no more than half a point behind where the last
                // glyph ended, and starts no more than max_gap_spaces space widths beyond that
                // point.
                const bool continues = run && run->font == glyph.font && std::abs(run->pen_y - pen_y) < 0.5f &&
                                       pen_x >= run->pen_end - 0.5f &&
                                       pen_x - run->pen_end <= space_advance * max_gap_spaces;
                if (continues) {
                    // The gap becomes its rounded count of spaces: 2.6 space widths add 3 spaces,
                    // and less than half a width adds none.
                    const int spaces = static_cast<int>(std::lround((pen_x - run->pen_end) / space_advance));
                    const ImRect gap(run->pen_end, rect.Min.y, pen_x, rect.Max.y);
                    for (int s = 0; s < spaces; ++s) add_character(run->painted, U' ', gap);
                } else {
                    finish();
                    // A new run takes its colour from the glyph's first vertex, and its owner from
                    // the draw list's owner name, or an empty string if there is none.
                    run = Run{PaintedText{{}, {}, v[0].col, list._OwnerName ? list._OwnerName : ""}, glyph.font,
                              pen_y, pen_x};
                }
                add_character(run->painted, glyph.code, rect);
                run->pen_end = pen_x + glyph.advance * scale;
                i += 3;
            }
        }
        finish();
    }
    return texts;
}

std::optional<FoundText> find_text(std::string_view needle) {
    // An empty needle matches nothing.
    if (needle.empty()) return std::nullopt;
    const std::vector<PaintedText> texts = painted_texts();
    const auto found_at = [&](const PaintedText& painted, std::size_t at) {
        ImRect rect = painted.byte_rects[at];
        // Unites the boxes of every byte the match covers; at is a byte offset, because the needle
        // is compared as UTF-8.
        for (std::size_t byte = at; byte < at + needle.size(); ++byte) rect.Add(painted.byte_rects[byte]);
        return FoundText{rect, painted.color, painted.owner};
    };
    // What was drawn last lies on top; a whole text beats a part of a longer one.
    for (auto painted = texts.rbegin(); painted != texts.rend(); ++painted) {
        if (painted->text == needle) return found_at(*painted, 0);
    }
    for (auto painted = texts.rbegin(); painted != texts.rend(); ++painted) {
        const std::size_t at = painted->text.find(needle);
        if (at != std::string::npos) return found_at(*painted, at);
    }
    return std::nullopt;
}

bool shows_text(std::string_view needle) { return find_text(needle).has_value(); }

// A window counts when it is active and not hidden, and the names come in the context's window
// order.
std::vector<std::string> open_windows() {
    std::vector<std::string> names;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (window->Active && !window->Hidden) names.emplace_back(window->Name);
    }
    return names;
}

bool window_open(std::string_view name) {
    for (const std::string& open : open_windows()) {
        if (open == name) return true;
    }
    return false;
}

// For example, opaque white gives 765, and white at alpha 128 gives 765 * 128 / 255 = 384.
int brightness(ImU32 color) {
    const auto channel = [color](int shift) { return static_cast<int>((color >> shift) & 0xFF); };
    const int sum = channel(IM_COL32_R_SHIFT) + channel(IM_COL32_G_SHIFT) + channel(IM_COL32_B_SHIFT);
    return sum * channel(IM_COL32_A_SHIFT) / 255;
}

void click_at(AppDriver& driver, app::AppState& state, ImVec2 position, int button) {
    // The pointer sits at the position for one frame before the press, so the press comes after a
    // frame with the pointer already there.
    driver.harness.move_pointer(position);
    driver.frame(state);
    driver.harness.press_button(button);
    driver.harness.release_button(button);
    driver.frames(state, 3);
}

bool click_text(AppDriver& driver, app::AppState& state, std::string_view needle, int button) {
    const std::optional<FoundText> found = find_text(needle);
    if (!found) return false;
    click_at(driver, state, found->centre(), button);
    return true;
}

void tap_key(AppDriver& driver, app::AppState& state, int key, platform::Modifiers modifiers) {
    driver.harness.press_key(key, modifiers);
    driver.harness.release_key(key, modifiers);
    driver.frames(state, 3);
}

}  // namespace test_support
