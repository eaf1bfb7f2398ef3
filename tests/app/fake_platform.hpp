/*
 * Stands in for the native file dialogs and the image clipboard so tests run without a desktop.
 * Each dialog call first records its request in a public vector, then pops the front of the
 * matching answer queue, so answers are used in the order they were queued. An empty queue answers
 * as a cancelled or declined dialog. The clipboard fake returns whatever content holds, counts
 * every read and write, and on a write either stores the new pixels as content or returns the
 * failure set in refuse_writes.
 */
#pragma once

// In-memory stand-ins for the native dialogs and the image clipboard: tests
// queue the user's answers and read back what was asked.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.hpp"
#include "platform/image_clipboard.hpp"

namespace test_support {

// Every dialog without a queued answer counts as cancelled.
class FakeFileDialogs : public platform::FileDialogs {
public:
    // Answer queues, one per kind of dialog; tests push answers before the code under test asks.
    std::deque<std::filesystem::path> open_answers;
    std::deque<std::vector<std::filesystem::path>> open_many_answers;
    std::deque<std::filesystem::path> save_answers;
    std::deque<std::filesystem::path> folder_answers;
    std::deque<bool> replace_answers;

    std::vector<platform::OpenDialog> open_requests;  // single and several files
    std::vector<platform::SaveDialog> save_requests;
    std::vector<std::string> folder_titles;
    std::vector<std::filesystem::path> replace_questions;

    std::optional<std::filesystem::path> open_file(const platform::OpenDialog& dialog) override {
        open_requests.push_back(dialog);
        return take(open_answers);
    }
    std::vector<std::filesystem::path> open_files(const platform::OpenDialog& dialog) override {
        open_requests.push_back(dialog);
        // An empty queue gives an empty list, the same as a cancelled multi-file dialog.
        return take(open_many_answers).value_or(std::vector<std::filesystem::path>{});
    }
    std::optional<std::filesystem::path> save_file(const platform::SaveDialog& dialog) override {
        save_requests.push_back(dialog);
        return take(save_answers);
    }
    std::optional<std::filesystem::path> pick_folder(const std::string& title) override {
        folder_titles.push_back(title);
        return take(folder_answers);
    }
    bool confirm_replace(const std::filesystem::path& path) override {
        replace_questions.push_back(path);
        // Without a queued answer the replacement is declined.
        return take(replace_answers).value_or(false);
    }

    // Sum of all four request records, which lets a test check that no dialog was shown at all.
    [[nodiscard]] std::size_t dialogs_shown() const {
        return open_requests.size() + save_requests.size() + folder_titles.size() + replace_questions.size();
    }

private:
    // Moves the front answer out and drops it from the queue; nullopt when nothing is queued.
    template <typename T>
    static std::optional<T> take(std::deque<T>& answers) {
        if (answers.empty()) return std::nullopt;
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

// Holds one image, or the failure a read reports; writes replace the image.
class FakeImageClipboard : public platform::ImageClipboard {
public:
    std::expected<platform::ClipboardImage, platform::ClipboardFailure> content =
        std::unexpected(platform::ClipboardFailure{"The clipboard holds no image"});
    // When set, every write fails with this failure and content keeps its earlier image.
    std::optional<platform::ClipboardFailure> refuse_writes;
    // Counters are incremented before the outcome is known, so failed calls count too.
    int reads = 0;
    int writes = 0;

    std::expected<platform::ClipboardImage, platform::ClipboardFailure> read_image() override {
        ++reads;
        return content;
    }
    std::expected<void, platform::ClipboardFailure> write_image(std::uint32_t width, std::uint32_t height,
                                                                std::span<const std::uint8_t> pixels) override {
        ++writes;
        if (refuse_writes) return std::unexpected(*refuse_writes);
        // Copies the pixel span into the stored image, so later reads return the written size and
        // pixels.
        content = platform::ClipboardImage{width, height, {pixels.begin(), pixels.end()}};
        return {};
    }
};

}  // namespace test_support
