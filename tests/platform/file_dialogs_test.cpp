/*
 * Checks how file-dialog filter patterns are built and drives the GTK file dialogs on a private
 * Xvfb display. A shell child plays the user through xdotool while the dialog runs inside
 * `run_with_gtk`. Each GTK test's body returns an empty string on success or the first failure it
 * saw, and the test expects that string to be empty. The answering child must be started before
 * the dialog call, because that call does not return until the child's keys reach the dialog.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/file_dialogs.hpp"
#include "platform/gtk_child.hpp"
#include "support/temp_dir.hpp"

namespace {

// Each letter becomes a bracket of both cases; other characters stay as they are, except '*',
// which is bracketed so it matches only itself. For example, "7z" becomes "*.7[zZ]", and an empty
// extension leaves just "*.".
TEST(FileFilterPattern, MatchesTheExtensionInEitherCase) {
    const struct {
        const char* extension;
        const char* pattern;
    } cases[] = {
        {"inkv", "*.[iI][nN][kK][vV]"},
        {"7z", "*.7[zZ]"},
        {"a*b", "*.[aA][*][bB]"},
        {"", "*."},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::case_insensitive_pattern(c.extension), c.pattern);
}

// The user, played by xdotool: waits for the dialog, focuses it and types.
class GtkFileDialogs : public ::testing::Test {
protected:
    // Skips the test when xdotool or Xvfb is missing, and fails it when the display reports no
    // name, since DISPLAY would then be empty.
    void SetUp() override {
        xdotool_ = test_support::find_on_path("xdotool");
        if (!xdotool_) GTEST_SKIP() << "xdotool is not installed";
        const auto xvfb = test_support::find_on_path("Xvfb");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
        display_ = std::make_unique<test_support::VirtualDisplay>(*xvfb);
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not report a display";
    }

    // Starts the user's answer to the dialog titled `title`; each step is one
    // xdotool command (`type` takes every later argument as text, so steps
    // cannot share one command line).
    std::unique_ptr<test_support::Child> answer(const std::string& title, const std::vector<std::string>& steps) {
        // The script gets xdotool's path as $0 and the title as $1. `search --sync` waits until a
        // visible window with that name exists, and the sleep gives the dialog time before the
        // keys arrive. Because the steps are joined with &&, one failing step stops all the steps
        // after it.
        std::string script = "\"$0\" search --sync --onlyvisible --name \"$1\" windowfocus --sync %1 && sleep 2";
        for (const std::string& step : steps) script += " && \"$0\" " + step;
        return std::make_unique<test_support::Child>(
            std::vector<std::string>{"/bin/sh", "-c", script, xdotool_->string(), title},
            std::vector<std::string>{"DISPLAY=" + display_->name()});
    }

    // A temporary folder that holds the files and folders the dialogs are asked to choose.
    test_support::TempDir folder_;
    std::optional<std::filesystem::path> xdotool_;
    std::unique_ptr<test_support::VirtualDisplay> display_;
};

TEST_F(GtkFileDialogs, OpenReturnsTheTypedFileAndNothingWhenCancelled) {
    // The upper-case extension checks that the "inkv" filter still lists the file.
    const auto story = folder_ / "chosen.INKV";
    std::ofstream(story) << "x";
    const std::string failure = test_support::run_with_gtk(display_->name(), [&]() -> std::string {
        const auto dialogs = platform::gtk_file_dialogs();
        const platform::OpenDialog request{.title = "Open a story", .filters = {{"Inkvale story", {"inkv"}}}};
        auto user =
            answer("Open a story", {"key ctrl+l", "type --delay 10 '" + story.string() + "'", "sleep 1", "key Return"});
        // `user` stays in scope until here, so the answering child is still alive while the dialog
        // is open.
        const auto chosen = dialogs->open_file(request);
        if (chosen != story) return "chose " + (chosen ? chosen->string() : std::string("nothing"));

        // Escape cancels the dialog, and the open call must then return no path.
        user = answer("Open a story", {"key Escape"});
        if (dialogs->open_file(request)) return "a cancelled dialog chose a file";
        return {};
    });
    EXPECT_EQ(failure, "");
}

TEST_F(GtkFileDialogs, SaveReturnsTheTypedName) {
    const auto typed = folder_ / "typed.png";
    const std::string failure = test_support::run_with_gtk(display_->name(), [&]() -> std::string {
        const auto dialogs = platform::gtk_file_dialogs();
        // Ctrl+A selects the default name so the typed path replaces it. The test expects the
        // typed path back unchanged, even though ".png" is not the filter's extension.
        auto user = answer("Save a story", {"key ctrl+a", "type --delay 10 '" + typed.string() + "'", "key Return"});
        const auto chosen = dialogs->save_file(
            {.title = "Save a story", .filters = {{"Inkvale story", {"inkv"}}}, .default_name = "My story.inkv"});
        if (chosen != typed) return "chose " + (chosen ? chosen->string() : std::string("nothing"));
        return {};
    });
    EXPECT_EQ(failure, "");
}

TEST_F(GtkFileDialogs, ReplacingAFileNeedsAYes) {
    const std::string failure = test_support::run_with_gtk(display_->name(), [&]() -> std::string {
        const auto dialogs = platform::gtk_file_dialogs();
        auto user = answer("Replace file", {"key Return"});  // the default answer keeps the file
        if (dialogs->confirm_replace(folder_ / "a.inkv")) return "replaced by default";
        // Alt+R must choose Replace, and only then does `confirm_replace` return true.
        user = answer("Replace file", {"key alt+r"});
        if (!dialogs->confirm_replace(folder_ / "a.inkv")) return "not replaced after Replace";
        return {};
    });
    EXPECT_EQ(failure, "");
}

TEST_F(GtkFileDialogs, AFolderCanBePicked) {
    const auto target = folder_ / "exports";
    // The folder is created first so the typed path names a folder that already exists for the
    // picker.
    std::filesystem::create_directory(target);
    const std::string failure = test_support::run_with_gtk(display_->name(), [&]() -> std::string {
        const auto dialogs = platform::gtk_file_dialogs();
        auto user = answer("Choose export folder",
                           {"key ctrl+l", "type --delay 10 '" + target.string() + "'", "sleep 1", "key Return"});
        const auto chosen = dialogs->pick_folder("Choose export folder");
        if (chosen != target) return "chose " + (chosen ? chosen->string() : std::string("nothing"));
        return {};
    });
    EXPECT_EQ(failure, "");
}

}  // namespace
