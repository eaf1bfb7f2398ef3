#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <vector>

// The test programs that link fsync_spy.cpp replace the C library's fsync with
// one that records every folder flushed, and can make folder flushes fail.
namespace test_support::fsync_spy {

struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};

[[nodiscard]] FolderId id_of(const std::filesystem::path& folder);

// Forgets what was recorded and stops failing.
void reset();
// The folders flushed since the last reset, in order.
[[nodiscard]] std::vector<FolderId> flushed_folders();
// From now on, fsync on a folder fails with EIO once `successes` more folder
// flushes have gone through (files are still flushed), until reset().
void fail_folder_flushes_after(std::size_t successes);

}  // namespace test_support::fsync_spy
