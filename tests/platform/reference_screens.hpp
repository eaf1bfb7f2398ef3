#pragma once

// Captured screens checked against reference images kept under
// tests/data/screens. With INKVALE_UPDATE_SCREENS=1 in the environment the
// captures are written as the new references instead:
//
//   INKVALE_UPDATE_SCREENS=1 build/<dir>/tests/test_platform --gtest_filter='*ScreenLook*:ReaderLook*'
//
// then look at every rewritten image before committing it.

#include <string>

#include "compositor/rgba_bitmap.hpp"

namespace test_support {


// Empty when `capture` matches the reference image `name`.png within a small
// tolerance (or was written as the new reference); otherwise what differs,
// with the paths of the capture and of an image marking the differing
// pixels, both written beside the build.
std::string compare_with_reference(const compositor::RgbaBitmap& capture, const std::string& name);

}  // namespace test_support
