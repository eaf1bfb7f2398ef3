#pragma once

#include <cstdint>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "app/groups_ui/group_edit.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::groups_ui {

// The References tab: the "+ Reference" menu, the import it asks for, and
// the grid of the group's reference images.
void group_references_tab(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                          GroupEdit& edit);

// The "+ Reference" menu: "Import images…" and the library images to add;
// everything disabled once the group holds 64 references.
void group_references_menu(const AppState& state, const context_ui::MenuPaint& paint, GroupEdit& edit);

// "Import images…": asks for the import, carried out after the menu.
void import_group_images_button(const context_ui::MenuPaint& paint, GroupEdit& edit);

// The library images that can still be added: assets with image bytes that
// are not references of the group yet, in library order.
[[nodiscard]] std::vector<std::uint64_t> group_image_candidates(const AppState& state,
                                                                const model::WorldGroup& group);

// The grid of reference images, which also takes library images dropped on it.
void group_reference_drop(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                          GroupEdit& edit);

// Whether a dropped library image becomes a reference: the group has room,
// does not hold it yet, and the asset has an image.
[[nodiscard]] bool accepts_group_reference(const AppState& state, const model::WorldGroup& group,
                                           std::uint64_t asset_id);

}  // namespace app::groups_ui
