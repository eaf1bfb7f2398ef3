#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The name of a writer's temporary file beside `target_name`:
// "." + target name + "." + process id + "." + counter + ".tmp".
[[nodiscard]] std::string temporary_name(std::string_view target_name, pid_t pid, std::uint64_t counter);

// The process id in `name` when it is a temporary name of `target_name`; empty
// for every other name.
[[nodiscard]] std::optional<pid_t> temporary_name_pid(std::string_view name, std::string_view target_name);

}  // namespace base
