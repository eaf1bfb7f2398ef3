// The image clipboard against another program (xclip) on a private X display.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/clipboard/copy_image.hpp"
#include "app/file_test_support.hpp"
#include "app/import_images/paste_image.hpp"
#include "compositor/decode_image.hpp"
#include "model/new_story.hpp"
#include "platform/gtk_child.hpp"
#include "platform/image_clipboard.hpp"
#include "support/temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Runs against real X tooling: each test skips unless both xclip and Xvfb are on the path, then
// starts a private virtual display.
class SystemClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        xclip_ = test_support::find_on_path("xclip");
        if (!xclip_) GTEST_SKIP() << "xclip is not installed";
        const auto xvfb = test_support::find_on_path("Xvfb");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
        display_ = std::make_unique<test_support::VirtualDisplay>(*xvfb);
        // An empty name would mean no display to point GTK or xclip at.
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not report a display";
    }

    // A state as the program has it, with the clipboard of GTK; only inside the child.
    static std::unique_ptr<app::AppState> clipboard_state() {
        auto state = std::make_unique<app::AppState>();
        state->story = model::new_story("Clipboard", 800, 1600);
        state->start_screen = false;
        state->image_clipboard = platform::gtk_image_clipboard();
        return state;
    }

    // Holds the PNG files exchanged with xclip.
    test_support::TempDir folder_;
    std::optional<std::filesystem::path> xclip_;
    std::unique_ptr<test_support::VirtualDisplay> display_;
};

TEST_F(SystemClipboard, AnImageCopiedInAnotherProgramIsPastedOnce) {
    const compositor::RgbaBitmap copied = test_support::patterned_bitmap(24, 9);
    const auto png = folder_ / "copied.png";
    const auto bytes = compositor::encode_png(copied).value();
    // xclip reads the image from a file, so the encoded bytes are written out first.
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    // The lambda runs through `run_with_gtk` on the private display and reports the first failed
    // check as text, so an empty string means every check held.
    const std::string failure = test_support::run_with_gtk(display_->name(), [&]() -> std::string {
        // In the foreground, so that it ends with the child; it serves the selection until then.
        test_support::Child owner({xclip_->string(), "-quiet", "-selection", "clipboard", "-t", "image/png", "-i",
                                   png.string()},
                                  {"DISPLAY=" + display_->name()});
        auto state = clipboard_state();
        // xclip needs time to take ownership of the selection, so the clipboard is polled every 20
        // ms for up to 30 s before pasting.
        const auto give_up = Clock::now() + std::chrono::seconds(30);
        while (!state->image_clipboard->read_image() && Clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // With no position given, the test still expects the paste to add one asset and place one
        // layer in the first chapter.
        app::import_images::paste_image(*state, std::nullopt);
        if (state->error_message) return *state->error_message;
        // A count other than 1 would mean the paste added no asset or more than one.
        if (state->story.assets.size() != 1) return "assets: " + std::to_string(state->story.assets.size());
        if (state->story.assets[0].name != "Pasted image") return "named " + state->story.assets[0].name;
        const auto stored = compositor::decode_image(*state->image_store.at(state->story.assets[0].id));
        // The stored bytes must decode back to exactly the bitmap that xclip served.
        if (!stored || *stored != copied) return "the pasted pixels differ";
        if (state->story.chapters[0].layers.size() != 1) return "not placed";
        return {};
    });
    EXPECT_EQ(failure, "");
}

TEST_F(SystemClipboard, ACopiedCutoutReachesAnotherProgramAsAPngWithItsTransparency) {
    const compositor::RgbaBitmap source = test_support::patterned_bitmap(16, 12);
    // The crop below starts at 0.25 * 16 = column 4 and spans 0.5 * 16 = 8 columns.
    constexpr std::uint64_t asset = 31;
    model::Layer layer = test_support::image_layer(32, asset);
    layer.opacity = 0.5f;
    std::get<model::Image>(layer.kind).source_rect = model::SourceRect{0.25f, 0.0f, 0.5f, 1.0f};
    const auto pasted = folder_ / "pasted.png";

    const std::string failure = test_support::run_with_gtk(display_->name(), [&]() -> std::string {
        auto state = clipboard_state();
        state->image_store[asset] =
            std::make_shared<const std::vector<std::uint8_t>>(compositor::encode_png(source).value());
        // The copy happens inside the GTK child, which then holds the clipboard selection.
        app::clipboard::copy_cutout(*state, layer);
        if (state->error_message) return *state->error_message;
        // The shell redirects xclip's output into the file; `$0` is the xclip path and `$1` the
        // output file.
        test_support::Child reader({"/bin/sh", "-c", "exec \"$0\" -selection clipboard -t image/png -o > \"$1\"",
                                    xclip_->string(), pasted.string()},
                                   {"DISPLAY=" + display_->name()});
        // GTK keeps being served until the reader exits, so this side can answer xclip's request
        // for the image.
        const auto status = test_support::serve_gtk_until_exit(reader);
        // Only a normal exit with status 0 counts as a successful read.
        if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return "xclip could not read the image";
        return {};
    });
    ASSERT_EQ(failure, "");

    std::ifstream in(pasted, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    const auto received = compositor::decode_image(png);
    ASSERT_TRUE(received) << received.error().message();
    ::story_file::ImageStore images{{asset, std::make_shared<const std::vector<std::uint8_t>>(
                                                compositor::encode_png(source).value())}};
    EXPECT_EQ(*received, app::clipboard::cutout_bitmap(images, layer).value());
    EXPECT_EQ(received->width, 8u);
    // Cutout column 0 is source column 4, and opacity 0.5 halves its alpha.
    EXPECT_EQ(received->at(0, 0).a, static_cast<std::uint8_t>(source.at(4, 0).a / 2));
    EXPECT_EQ(received->at(0, 0).r, source.at(4, 0).r);  // straight alpha: colours are not premultiplied
}

}  // namespace
