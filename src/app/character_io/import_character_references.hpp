#pragma once

#include <cstdint>

namespace app {
struct AppState;
}

namespace app::character_io {

// Asks for image files and adds each, in the dialog's order, as a reference
// of the character labelled with its file name without the extension. A
// file that cannot be read puts "Could not add reference: " and why into
// the error window and the next file is tried.
void import_character_references(AppState& state, std::uint64_t character_id);

}  // namespace app::character_io
