/*
 * Sends RGBA images through the GTK image clipboard in a forked GTK child on a private Xvfb
 * display. The tests check four things: a read from an empty clipboard fails with an exact
 * message, the width, height and bytes of an image survive a write and read back, an image without
 * alpha reads as opaque RGBA, and a write made on a worker thread completes while the main thread
 * serves GLib's default context.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/gtk_child.hpp"
#include "platform/image_clipboard.hpp"

namespace {

class GtkImageClipboard : public ::testing::Test {
protected:
    // Only Xvfb is needed here, because no user input is simulated.
    void SetUp() override {
        const auto xvfb = test_support::find_on_path("Xvfb");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
        display_ = std::make_unique<test_support::VirtualDisplay>(*xvfb);
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not report a display";
    }

    std::unique_ptr<test_support::VirtualDisplay> display_;
};

TEST_F(GtkImageClipboard, AnImageComesBackWithItsStraightAlpha) {
    const std::string failure = test_support::run_with_gtk(display_->name(), [] () -> std::string {
        const auto clipboard = platform::gtk_image_clipboard();
        const auto empty = clipboard->read_image();
        // A fresh display's clipboard holds nothing, so the read must fail with exactly this
        // message.
        if (empty || empty.error().message != "The clipboard holds no image") return "an empty clipboard read";

        std::vector<std::uint8_t> pixels;
        // There are 24 bytes for 3 x 2 pixels, with values 5, 15, up to 235. The alpha bytes are
        // 35, 75 and so on, mostly below 255, so colour bytes survive only if alpha stays straight
        // rather than premultiplied.
        for (std::uint8_t i = 0; i < 3 * 2 * 4; ++i) pixels.push_back(static_cast<std::uint8_t>(i * 10 + 5));
        if (!clipboard->write_image(3, 2, pixels)) return "the write failed";
        const auto read = clipboard->read_image();
        if (!read) return read.error().message;
        if (read->width != 3 || read->height != 2 || read->pixels != pixels) return "the pixels changed";

        // 20 bytes is fewer than the 24 that 3 x 2 RGBA pixels need, so the write must be refused.
        if (clipboard->write_image(3, 2, std::span(pixels).first(20))) return "short pixel data was taken";
        return {};
    });
    EXPECT_EQ(failure, "");
}

TEST_F(GtkImageClipboard, AnImageWithoutAlphaReadsAsOpaque) {
    const std::string failure = test_support::run_with_gtk(display_->name(), [] () -> std::string {
        // The pixbuf is put on the clipboard directly with GTK rather than through the wrapper, as
        // another program would put it there. `gdk_pixbuf_fill` takes 0xRRGGBBAA and ignores the
        // alpha byte when the pixbuf has no alpha.
        GdkPixbuf* rgb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 5, 3);
        gdk_pixbuf_fill(rgb, 0x20406000);
        gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), rgb);
        g_object_unref(rgb);
        const auto read = platform::gtk_image_clipboard()->read_image();
        if (!read) return read.error().message;
        // A 5 x 3 image read as RGBA needs 60 bytes, and every fourth byte must be 255.
        if (read->width != 5 || read->height != 3 || read->pixels.size() != 5 * 3 * 4) return "wrong size";
        for (std::size_t i = 0; i < read->pixels.size(); i += 4) {
            if (read->pixels[i] != 0x20 || read->pixels[i + 1] != 0x40 || read->pixels[i + 2] != 0x60 ||
                read->pixels[i + 3] != 255) {
                return "wrong pixel";
            }
        }
        return {};
    });
    EXPECT_EQ(failure, "");
}

TEST_F(GtkImageClipboard, AWorkerThreadsWriteRunsOnGtksOwnThread) {
    const std::string failure = test_support::run_with_gtk(display_->name(), [] () -> std::string {
        const auto clipboard = platform::gtk_image_clipboard();
        const std::vector<std::uint8_t> pixels(2 * 2 * 4, 200);
        // `done` is atomic because the worker sets it while this thread reads it. `written` is
        // plain because it is read only after `join`.
        std::atomic<bool> done{false};
        bool written = false;
        std::thread worker([&] {
            written = clipboard->write_image(2, 2, pixels).has_value();
            done = true;
        });
        // The program's loop: GLib's sources are served on this thread.
        while (!done) {
            // Serving the default context here lets anything the write hands to GLib's main loop
            // run while the worker waits.
            g_main_context_iteration(nullptr, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        worker.join();
        if (!written) return "the worker's write failed";
        const auto read = clipboard->read_image();
        if (!read) return read.error().message;
        if (read->width != 2 || read->height != 2 || read->pixels != pixels) return "the pixels changed";
        return {};
    });
    EXPECT_EQ(failure, "");
}

}  // namespace
