#pragma once

// Where the window tests find the program and the reference screens, and
// where failed captures go. The build writes them into a file of their own,
// so that no other source's compile command carries the clone's folder and
// every clone shares the compiler cache.

namespace test_support {

extern const char* const program_path;
extern const char* const reference_screens_folder;
extern const char* const screen_failures_folder;

}  // namespace test_support
