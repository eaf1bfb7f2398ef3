#pragma once

// The native file dialogs. Each call blocks the UI thread until the user
// closes the dialog; none of them is ever called from a worker thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A named group of file extensions ("png", "inkv"), matched without regard to ASCII case.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

struct OpenDialog {
    std::string title;  // empty: the platform's own title
    std::vector<FileFilter> filters;
};

struct SaveDialog {
    std::string title;  // empty: the platform's own title
    std::vector<FileFilter> filters;
    std::string default_name;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // None when cancelled.
    virtual std::optional<std::filesystem::path> open_file(const OpenDialog& dialog) = 0;
    // Empty when cancelled; otherwise the chosen files in the dialog's order.
    virtual std::vector<std::filesystem::path> open_files(const OpenDialog& dialog) = 0;
    // Asks before replacing an existing file of the typed name; none when cancelled.
    virtual std::optional<std::filesystem::path> save_file(const SaveDialog& dialog) = 0;
    virtual std::optional<std::filesystem::path> pick_folder(const std::string& title) = 0;
    // Asks whether an existing file may be replaced; true only when the user agrees.
    virtual bool confirm_replace(const std::filesystem::path& path) = 0;
};

// The dialogs of GTK, for the UI thread; none until GTK has been started on a display.
[[nodiscard]] std::shared_ptr<FileDialogs> gtk_file_dialogs();

// The glob pattern GTK matches for one extension, in either case: "*.[iI][nN][kK][vV]".
[[nodiscard]] std::string case_insensitive_pattern(const std::string& extension);

}  // namespace platform
