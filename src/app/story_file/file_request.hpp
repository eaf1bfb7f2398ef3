#pragma once

#include <filesystem>
#include <optional>
#include <variant>

#include "recovery/recovery_entry.hpp"

namespace app::story_file {

struct NewStoryRequest {};
// No path: ask with the open dialog.
struct OpenRequest {
    std::optional<std::filesystem::path> path;
};
struct ExitRequest {};
// The copy is read only when the request is carried out.
struct RestoreRequest {
    recovery::RecoveryEntry entry;
};

// The one pending file action of the application.
using FileRequest = std::variant<NewStoryRequest, OpenRequest, ExitRequest, RestoreRequest>;

}  // namespace app::story_file
