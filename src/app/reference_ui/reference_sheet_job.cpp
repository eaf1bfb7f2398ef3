/*
 * Renders a character's reference sheet and either places it on the clipboard or writes it as a
 * PNG file, returning one message for the background job's slot. run_reference_sheet_job chooses
 * by whether the job has a target path; each failure is passed on as the unexpected value.
 * write_file is the POSIX writer for the file branch.
 */
#include "app/reference_ui/reference_sheet_job.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <span>

#include "app/clipboard/copy_image.hpp"
#include "base/os_error.hpp"
#include "base/path_text.hpp"
#include "characters/reference_sheet.hpp"
#include "compositor/encode_image.hpp"

namespace app::reference_ui {

namespace {

// Writes the bytes over the chosen file directly: the user picked this very
// path, so no temporary sibling is made.
base::Result<void> write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::string shown = base::path_text(path);
    // Created with mode 0666 before the umask, truncated when it exists; O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::unexpected(base::os_error().context("Could not open " + shown));
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A write interrupted by a signal is retried.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            // The error is taken before close, which may change errno.
            const base::Error cause = base::os_error();
            ::close(fd);
            return std::unexpected(cause.context("Could not write " + shown));
        }
        // A short write leaves the rest for the next loop turn.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    // A failing close is reported as a write failure, since the data may not have reached the
    // file.
    if (::close(fd) != 0) return std::unexpected(base::os_error().context("Could not write " + shown));
    return {};
}

}  // namespace

story_file::BackgroundMessage run_reference_sheet_job(const ReferenceSheetJob& job) {
    auto sheet = characters::reference_sheet(job.story, job.images, job.character);
    if (!sheet) return std::unexpected(std::move(sheet).error());
    if (!job.target) {
        // With no target and no clipboard the job fails rather than dropping the sheet.
        if (!job.clipboard) return std::unexpected(clipboard::clipboard_error({"No clipboard is available"}));
        if (auto copied = job.clipboard->write_image(sheet->width, sheet->height, sheet->pixels); !copied) {
            return std::unexpected(clipboard::clipboard_error(copied.error()));
        }
        return story_file::NoticeReply{"Reference sheet copied"};
    }
    auto png = compositor::encode_png(*sheet);
    if (!png) return std::unexpected(std::move(png).error());
    if (auto written = write_file(*job.target, *png); !written) return std::unexpected(std::move(written).error());
    return story_file::NoticeReply{"Reference sheet saved to " + base::path_text(*job.target)};
}

}  // namespace app::reference_ui
