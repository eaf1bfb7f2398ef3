/*
 * Sorts the active chapter's layers into the layer folders and draws them below the inspector's
 * section. layer_folder_rows builds one row list per folder. layer_folders draws the shared layers
 * list header, then each non-empty folder's header and its rows. A folder's open state lives in
 * ui_memory under story generation, chapter id and folder index, so a new story generation finds
 * nothing stored and shows every folder open again. Rows are drawn through an animated "shown"
 * share that eases toward 1 or 0; between the two they are clipped to that share of their full
 * height.
 */
#include "app/panels/layer_folders.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <ranges>
#include <span>
#include <unordered_map>
#include <variant>

#include "app/app_state.hpp"
#include "app/layers_ui/folder_rows.hpp"
#include "app/layers_ui/layers_list.hpp"
#include "app/motion/animate.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/panels/section_header.hpp"
#include "app/ui/text_labels.hpp"

namespace app::panels {

namespace {

constexpr float header_height = 26.0f;
constexpr float header_points = 12.0f;
constexpr float layer_folders_row_height = 26.0f;

using layers_ui::layer_folder_count;
using layers_ui::LayerFolder;

std::size_t index(LayerFolder folder) { return static_cast<std::size_t>(folder); }

// Maps each asset id to the folder its images belong in. The first pass goes by each asset's own
// kind. The second pass overwrites every id a character references with Characters. For example,
// asset 7 of kind Image referenced by character 3 ends up in Characters, whichever of the two
// comes first in story order.
std::unordered_map<std::uint64_t, LayerFolder> asset_folders(const model::Story& story) {
    std::unordered_map<std::uint64_t, LayerFolder> folders;
    for (const model::Asset& asset : story.assets) {
        switch (asset.kind) {
            case model::AssetKind::Character:
                folders[asset.id] = LayerFolder::Characters;
                break;
            case model::AssetKind::Background:
                folders[asset.id] = LayerFolder::Backgrounds;
                break;
            case model::AssetKind::Image:
                folders[asset.id] = LayerFolder::Images;
                break;
        }
    }
    // Runs only after the kind pass has seen every asset, so the Characters overrides always win.
    for (const model::Asset& asset : story.assets) {
        if (asset.kind != model::AssetKind::Character) continue;
        for (const model::CharacterReference& reference : asset.character.references) {
            folders[reference.asset_id] = LayerFolder::Characters;
        }
    }
    return folders;
}

// The story generation in the key makes stored open states from an earlier story unreachable,
// rather than reusing them for matching chapter ids.
ui_memory::Key folder_key(const AppState& state, std::uint64_t chapter_id, std::size_t folder) {
    return ui_memory::key("layer_folder", state.story_generation, chapter_id, folder);
}

// The rows of a folder while it opens or shuts: cut to that share of their height.
void folder_rows_cut(std::span<const layers_ui::LayerRowItem> rows, float shown, AppState& state,
                     platform::GuiContext& gui, std::uint64_t chapter_id, const context_ui::MenuPaint& paint) {
    // At the full share the rows are drawn without a clip rect or a placeholder.
    if (shown >= 1.0f) {
        layers_ui::folder_rows(rows, state, gui, chapter_id, paint);
        return;
    }
    const ImVec2 top = ImGui::GetCursorScreenPos();
    // The full height is estimated as the row count times (row height plus item spacing). For
    // example, 4 rows with a spacing of 4 give 4 × 30 = 120, so at shown 0.5 the clip ends 60
    // points below the top.
    const float full = static_cast<float>(rows.size()) * (layer_folders_row_height + ImGui::GetStyle().ItemSpacing.y);
    const float cut = top.y + full * shown;
    // The clip spans the whole window width and covers only the band from the rows' top down to
    // the cut line.
    ImGui::PushClipRect({ImGui::GetWindowPos().x, top.y}, {ImGui::GetWindowPos().x + ImGui::GetWindowWidth(), cut},
                        true);
    layers_ui::folder_rows(rows, state, gui, chapter_id, paint);
    ImGui::PopClipRect();
    // Rewinds the cursor and reserves only the shown share, so whatever follows moves up with the
    // shrinking height instead of sitting below the full rows.
    ImGui::SetCursorScreenPos(top);
    ImGui::Dummy({1.0f, full * shown});
}

}  // namespace

LayerFolderRows layer_folder_rows(const model::Story& story, const model::Chapter& chapter) {
    const auto folders = asset_folders(story);
    LayerFolderRows rows;
    // Layers are stored in drawing order, so walking them in reverse lists the top-most layer
    // first.
    for (const model::Layer& layer : std::views::reverse(chapter.layers)) {
        const LayerFolder folder = std::visit(
            [&](const auto& kind) {
                using Kind = std::decay_t<decltype(kind)>;
                // Text goes to BubblesAndText. An image goes by its asset, with an unknown asset
                // id counting as Images. Strokes and shapes have their own folders, and every
                // other layer kind falls into Effects.
                if constexpr (std::is_same_v<Kind, model::Text>)
                    return LayerFolder::BubblesAndText;
                else if constexpr (std::is_same_v<Kind, model::Image>) {
                    const auto found = folders.find(kind.asset_id);
                    return found == folders.end() ? LayerFolder::Images : found->second;
                } else if constexpr (std::is_same_v<Kind, model::Stroke>)
                    return LayerFolder::BrushStrokes;
                else if constexpr (std::is_same_v<Kind, model::Shape>)
                    return LayerFolder::Shapes;
                else
                    return LayerFolder::Effects;
            },
            layer.kind);
        rows[index(folder)].push_back({layer.name, layer.id, layer.visible, layer.locked});
    }
    return rows;
}

bool layer_folder_open(const AppState& state, std::uint64_t chapter_id, std::size_t folder) {
    const bool* stored = ui_memory::find<bool>(state.ui_memory, folder_key(state, chapter_id, folder));
    // Nothing stored counts as open.
    return stored == nullptr || *stored;
}

void set_layer_folder_open(AppState& state, std::uint64_t chapter_id, std::size_t folder, bool open) {
    ui_memory::store(state.ui_memory, folder_key(state, chapter_id, folder), open);
}

bool layer_folder_header(bool open, std::size_t folder, std::size_t count, motion::MotionContext& motion) {
    // The folder index scopes the "toggle" and "header" ids, so each folder's widgets keep their
    // own state.
    ImGui::PushID(static_cast<int>(folder));
    // Zero horizontal spacing is still active when SameLine runs, so the header button sits flush
    // against the arrow.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0.0f, ImGui::GetStyle().ItemSpacing.y});
    const bool toggled = collapse_toggle(ImGui::GetID("toggle"), open, header_height);
    ImGui::SameLine();
    ImGui::PopStyleVar();
    const std::string label = fmt::format("{}  {}", layers_ui::layer_folder_labels[folder], count);
    // The header fills the remaining width, held at 1 or more so the button never gets a zero
    // size.
    const ImVec2 size{std::max(ImGui::GetContentRegionAvail().x, 1.0f), header_height};
    const bool clicked = header_button(motion, ImGui::GetID("header"), label, header_points, size, false).clicked;
    ImGui::PopID();
    return toggled || clicked;
}

void layer_folders(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    // An out-of-range active chapter index draws nothing at all.
    if (state.active_chapter >= state.story.chapters.size()) return;
    const model::Chapter& chapter = state.story.chapters[state.active_chapter];
    const std::uint64_t chapter_id = chapter.id;
    const bool empty = chapter.layers.empty();
    const LayerFolderRows rows = layer_folder_rows(state.story, chapter);

    // layers_list may set this to a collapse-all or expand-all command for this frame.
    layers_ui::FolderCommand request = layers_ui::FolderCommand::None;
    layers_list(state, gui, paint, empty, request);
    if (empty) {
        ui::space(12.0f);
        ui::label("No layers", motion::text_points(motion::TextStyle::Body), motion::look::muted_text);
    }
    for (std::size_t folder = 0; folder < layer_folder_count; ++folder) {
        if (rows[folder].empty()) continue;
        bool open = layer_folder_open(state, chapter_id, folder);
        // A collapse-all or expand-all command overrides and stores the state of each non-empty
        // folder. Empty folders are skipped above, so their stored state is left alone.
        if (request != layers_ui::FolderCommand::None) {
            open = request == layers_ui::FolderCommand::Expand;
            set_layer_folder_open(state, chapter_id, folder, open);
        }
        if (layer_folder_header(open, folder, rows[folder].size(), paint.motion)) {
            open = !open;
            set_layer_folder_open(state, chapter_id, folder, open);
        }
        // Eases toward 1 when open and 0 when shut, under a child of the folder's key so each
        // folder animates on its own.
        const float shown = motion::animate_value(
            paint.motion, ui_memory::child(folder_key(state, chapter_id, folder), "shown"), open ? 1.0f : 0.0f, false);
        // A fully shut folder draws no rows and pushes no id.
        if (shown <= 0.0f) continue;
        ImGui::PushID(static_cast<int>(folder));
        folder_rows_cut(rows[folder], shown, state, gui, chapter_id, paint);
        ImGui::PopID();
    }
}

}  // namespace app::panels
