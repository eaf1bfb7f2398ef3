#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app::location_workspace {

// What the location view's buttons ask for; carried out after the edited
// location has been written back, since each changes the story or leaves the view.
struct LocationRequests {
    bool import_images = false;
    std::optional<std::uint64_t> place;    // an image to place on the active chapter
    std::optional<std::string> copy_prompt;  // the prompt text for the clipboard
};

}  // namespace app::location_workspace
