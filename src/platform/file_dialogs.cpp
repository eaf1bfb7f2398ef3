/*
 * Implements FileDialogs with modal GTK file choosers and a message dialog. Each call builds a
 * dialog without a parent window, adds case-insensitive extension filters, and runs it in GTK's
 * nested loop until it closes. The choice is read only when the dialog was accepted. The dialog is
 * then destroyed and GTK's pending events are drained so that it leaves the screen at once.
 */
#include "platform/file_dialogs.hpp"

#include <gtk/gtk.h>

#include <cctype>

#include "base/path_text.hpp"

namespace platform {

// Wraps each ASCII letter in a bracket holding both of its cases and each glob character in a
// bracket of its own, while other bytes pass through: "tar.gz" gives "*.[tT][aA][rR].[gG][zZ]".
std::string case_insensitive_pattern(const std::string& extension) {
    std::string pattern = "*.";
    for (const char c : extension) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) != 0) {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(byte));
            pattern += static_cast<char>(std::toupper(byte));
            pattern += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']') {
            // A glob character stands for itself only inside brackets.
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

namespace {

// Lets GTK finish unmapping a closed dialog; otherwise it stays on screen
// until the window loop next serves GTK's events.
void pump_gtk_events() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

GtkWidget* chooser_dialog(const std::string& title, const char* default_title, GtkFileChooserAction action,
                          const char* accept_label) {
    // An empty title falls back to the default one; the accept button answers GTK_RESPONSE_ACCEPT,
    // which run_dialog tests for.
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.empty() ? default_title : title.c_str(), nullptr, action,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, accept_label,
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    // With no parent window, keep-above holds the chooser over the application's window.
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // Enter in the dialog accepts.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    return dialog;
}

void add_filters(GtkWidget* dialog, const std::vector<FileFilter>& filters) {
    for (const FileFilter& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        for (const std::string& extension : filter.extensions) {
            gtk_file_filter_add_pattern(gtk_filter, case_insensitive_pattern(extension).c_str());
        }
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), gtk_filter);  // takes the floating reference
    }
}

// Shows the dialog until it closes, then destroys it; `read` runs only when it was accepted.
template <typename Read>
auto run_dialog(GtkWidget* dialog, Read read) -> decltype(read(GTK_FILE_CHOOSER(dialog))) {
    // Value-initialised, so a cancelled or closed dialog gives an empty optional or an empty
    // vector.
    decltype(read(GTK_FILE_CHOOSER(dialog))) result{};
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) result = read(GTK_FILE_CHOOSER(dialog));
    gtk_widget_destroy(dialog);
    pump_gtk_events();
    return result;
}

std::optional<std::filesystem::path> chosen_file(GtkFileChooser* chooser) {
    // The returned name is a newly allocated copy, freed once the path holds its own.
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (name == nullptr) return std::nullopt;  // a location that is no local file
    std::filesystem::path path(name);
    g_free(name);
    return path;
}

class GtkFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> open_file(const OpenDialog& request) override {
        GtkWidget* dialog = chooser_dialog(request.title, "Open File", GTK_FILE_CHOOSER_ACTION_OPEN, "_Open");
        add_filters(dialog, request.filters);
        return run_dialog(dialog, chosen_file);
    }

    std::vector<std::filesystem::path> open_files(const OpenDialog& request) override {
        GtkWidget* dialog = chooser_dialog(request.title, "Open Files", GTK_FILE_CHOOSER_ACTION_OPEN, "_Open");
        gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), TRUE);
        add_filters(dialog, request.filters);
        return run_dialog(dialog, [](GtkFileChooser* chooser) {
            std::vector<std::filesystem::path> paths;
            // Each list entry is an allocated filename; g_slist_free_full frees them and the list
            // once they are copied.
            GSList* names = gtk_file_chooser_get_filenames(chooser);
            for (GSList* item = names; item != nullptr; item = item->next) {
                paths.emplace_back(static_cast<const char*>(item->data));
            }
            g_slist_free_full(names, g_free);
            return paths;
        });
    }

    std::optional<std::filesystem::path> save_file(const SaveDialog& request) override {
        GtkWidget* dialog = chooser_dialog(request.title, "Save File", GTK_FILE_CHOOSER_ACTION_SAVE, "_Save");
        // GTK asks the user before accepting the name of a file that already exists.
        gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
        // Prefills the file name only when one is given.
        if (!request.default_name.empty()) {
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), request.default_name.c_str());
        }
        add_filters(dialog, request.filters);
        return run_dialog(dialog, chosen_file);
    }

    std::optional<std::filesystem::path> pick_folder(const std::string& title) override {
        GtkWidget* dialog =
            chooser_dialog(title, "Select Folder", GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select");
        // GTK would open on its recent files, which never lists a folder to pick.
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), g_get_home_dir());
        return run_dialog(dialog, chosen_file);
    }

    bool confirm_replace(const std::filesystem::path& path) override {
        // The file's name goes in the main text and its folder in the secondary text, both
        // converted through path_text.
        const std::string name = base::path_text(path.filename());
        const std::string folder = base::path_text(path.parent_path());
        GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                                   "A file named “%s” already exists. Do you want to replace it?",
                                                   name.c_str());
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                                 "It is in “%s”. Replacing it overwrites its contents.",
                                                 folder.c_str());
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace", GTK_RESPONSE_ACCEPT,
                               nullptr);
        // Cancel is the default response, so Enter keeps the existing file.
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        gtk_window_set_title(GTK_WINDOW(dialog), "Replace file");
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
        // Any response other than Replace, closing the window included, counts as a refusal.
        const bool replace = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
        gtk_widget_destroy(dialog);
        pump_gtk_events();
        return replace;
    }
};

}  // namespace

// Without a default GDK display, GTK has not been started on one, and callers get a null pointer
// instead of dialogs.
std::shared_ptr<FileDialogs> gtk_file_dialogs() {
    if (gdk_display_get_default() == nullptr) return nullptr;
    return std::make_shared<GtkFileDialogs>();
}

}  // namespace platform
