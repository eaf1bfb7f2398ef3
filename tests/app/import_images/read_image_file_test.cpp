/*
 * Checks read_image_file, which reads a whole file into memory. It first refuses anything over
 * max_image_file_bytes with the caller's message. Anything that is not a regular file is refused
 * with the system's wording. Sparse files of exact sizes test the boundary without writing data,
 * and a FIFO and /dev/zero show that special files are refused without blocking or reading
 * endlessly.
 */
#include "app/import_images/read_image_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.hpp"

namespace {

using app::import_images::max_image_file_bytes;
using app::import_images::read_image_file;

TEST(ReadImageFile, ExactlyTheLimitIsReadAndOneByteMoreIsRefusedInTheCallersWords) {
    const test_support::TempDir folder;
    // Sparse files: the limit is decided before anything is read.
    const auto sized = [&](const std::string& name, std::uintmax_t size) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path).close();
        std::filesystem::resize_file(path, size);
        return path;
    };
    // A file exactly at the limit is read whole, all of its bytes returned.
    const auto at_limit = read_image_file(sized("limit.png", max_image_file_bytes), "Too large");
    ASSERT_TRUE(at_limit) << at_limit.error().message();
    EXPECT_EQ(at_limit->size(), max_image_file_bytes);
    // One byte over returns the caller's message word for word.
    const auto over = read_image_file(sized("over.png", max_image_file_bytes + 1), "Too large");
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().message(), "Too large");
}

TEST(ReadImageFile, OnlyRegularFilesAreReadAndNothingWaitsForAWriter) {
    const test_support::TempDir folder;
    const std::filesystem::path pipe = folder / "pipe.png";
    // A named pipe that no process ever opens for writing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        const char* message;
    } cases[] = {
        {pipe, "Not a regular file"},  // a blocking open would wait for a writer for ever
        {"/dev/zero", "Not a regular file"},
        {folder.path(), "Is a directory"},
        {folder / "missing.png", "No such file or directory"},
    };
    // All four refusals must finish within ten seconds.
    const auto started = std::chrono::steady_clock::now();
    for (const auto& refused : cases) {
        const auto read = read_image_file(refused.path, "Too large");
        ASSERT_FALSE(read) << refused.path;
        EXPECT_EQ(read.error().message(), refused.message) << refused.path;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
