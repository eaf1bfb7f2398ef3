/*
 * Routes files dropped onto the window. handle_dropped_files ignores drops while any dialog,
 * review, editor or settings is open. It opens story files by their extension and, outside the
 * start screen, imports the rest as images. import_dropped_image picks the destination from the
 * pointer: the pinned reference window, the library on the Bubbles and Characters tabs, the canvas
 * page at the drop point, or otherwise a plain import.
 */
#include "app/context_ui/dropped_files.hpp"

#include <imgui.h>

#include <algorithm>
#include <optional>

#include "app/app_state.hpp"
#include "app/import_images/import_files.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/story_file/file_requests.hpp"
#include "characters/reference_ids.hpp"

namespace app::context_ui {

namespace {

bool drops_taken(const AppState& state) {
    return !state.story_setup && !state.dialog && !state.location_name_dialog && !state.dialogue_setup &&
           !state.spacing_review && !state.snippet_editor && !state.character_camera && !state.settings_open;
}

// Files land where the pointer was last seen.
std::optional<model::Point> pointer_position() {
    const ImGuiIO& io = ImGui::GetIO();
    if (!ImGui::IsMousePosValid(&io.MousePos)) return std::nullopt;
    return model::Point{io.MousePos.x, io.MousePos.y};
}

// The first Character asset whose reference images include the asset.
std::optional<std::uint64_t> owning_character(const AppState& state, std::uint64_t asset_id) {
    for (const model::Asset& asset : state.story.assets) {
        if (asset.kind != model::AssetKind::Character) continue;
        const auto references = characters::reference_asset_ids(asset);
        if (std::ranges::find(references, asset_id) != references.end()) return asset.id;
    }
    return std::nullopt;
}

void import_dropped_image(AppState& state, const std::filesystem::path& path, std::optional<model::Point> pointer) {
    const bool over_pin =
        state.pinned_reference && pointer && state.pinned_reference_rect.contains(pointer->x, pointer->y);
    if (over_pin) {
        // The new asset is found by the growth in asset count; the asset at the old size is taken
        // to be the one just imported.
        const std::size_t before = state.story.assets.size();
        import_images::import_image_file(state, path, false, std::nullopt);
        if (state.story.assets.size() > before) {
            const std::uint64_t added = state.story.assets[before].id;
            // The pin is given the first character that lists the new image, or no character.
            reference_ui::pin_reference(state, added, owning_character(state, added));
        }
        return;
    }
    if (state.library_tab == LibraryTab::Bubbles || state.library_tab == LibraryTab::Characters) {
        import_images::import_image_file(state, path, false, std::nullopt);
        return;
    }
    const ScreenRect& page = state.canvas_page_rect;
    // A drop with a zoom of zero or less falls through to a plain import.
    if (pointer && page.contains(pointer->x, pointer->y) && state.canvas_view.zoom > 0.0f) {
        // Converts screen to page coordinates: with the page's minimum corner at (200, 100) and
        // zoom 2, a drop at (400, 300) lands at (100, 100).
        const model::Point at{(pointer->x - page.min_x) / state.canvas_view.zoom,
                              (pointer->y - page.min_y) / state.canvas_view.zoom};
        import_images::import_image_file(state, path, true, at);
        return;
    }
    import_images::import_image_file(state, path, false, std::nullopt);
}

}  // namespace

bool is_story_file(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    // The extension includes its dot, so five characters means a dot plus four letters.
    if (extension.size() != 5) return false;
    // Only A to Z are lowered, by adding 32; for example ".INKV" matches, while ".inkvx" already
    // fails the length check.
    return std::ranges::equal(extension.substr(1), std::string_view("inkv"),
                              [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

void handle_dropped_files(AppState& state, const platform::InputRecord& input) {
    if (input.dropped_paths.empty() || !drops_taken(state)) return;
    const auto pointer = pointer_position();
    for (const auto& path : input.dropped_paths) {
        // Empty paths are skipped. Story files open even on the start screen, while images are
        // imported only once it is closed.
        if (path.empty()) continue;
        if (is_story_file(path)) {
            story_file::request_file_action(state, story_file::OpenRequest{path});
        } else if (!state.start_screen) {
            import_dropped_image(state, path, pointer);
        }
    }
}

}  // namespace app::context_ui
