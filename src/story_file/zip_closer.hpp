#pragma once

#include <zip.h>

namespace story_file {

// Closes an archive without writing anything back to its file.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

}  // namespace story_file
