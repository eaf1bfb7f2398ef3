#pragma once

#include <string_view>

namespace base {

// Removes the temporary files of `target_name` (see temporary_name) that a
// killed writer left in the open folder `folder_fd`: only regular files of
// this user whose process no longer runs. A file whose process runs, this
// process's own, and anything that cannot be checked are left alone; failures
// are ignored, since the leftovers harm nothing but space.
void remove_stale_temporaries(int folder_fd, std::string_view target_name);

}  // namespace base
