/*
 * Implements ImageClipboard over GTK's CLIPBOARD selection. Reads wait for an image and repack it
 * into tight straight RGBA. Writes copy the caller's pixels into a new pixbuf and hand it to GTK.
 * GTK calls stay on the thread that created the object: a write from another thread is posted to
 * GLib's loop as an idle callback, and the caller blocks until that thread has run it.
 */
#include "platform/image_clipboard.hpp"

#include <gtk/gtk.h>

#include <climits>
#include <cstring>
#include <future>
#include <thread>

namespace platform {

namespace {

class GtkImageClipboard final : public ImageClipboard {
public:
    // Records the constructing thread as GTK's, so the object has to be made on the thread that
    // started GTK.
    GtkImageClipboard() : gtk_thread_(std::this_thread::get_id()) {}

    std::expected<ClipboardImage, ClipboardFailure> read_image() override {
        // Waits in a nested loop for the owner's answer; GTK gives up after a while.
        GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        if (pixbuf == nullptr) return std::unexpected(ClipboardFailure{"The clipboard holds no image"});
        auto image = rgba_of(pixbuf);
        // The pixbuf is a new reference owned here and is dropped once its pixels are copied.
        g_object_unref(pixbuf);
        return image;
    }

    std::expected<void, ClipboardFailure> write_image(std::uint32_t width, std::uint32_t height,
                                                      std::span<const std::uint8_t> pixels) override {
        if (std::this_thread::get_id() == gtk_thread_) return write_here(width, height, pixels);
        // GTK may be used from its own thread only: a worker's write runs
        // there at the next turn of GLib's loop, which adding the source wakes.
        struct Call {
            std::uint32_t width;
            std::uint32_t height;
            std::span<const std::uint8_t> pixels;
            std::promise<std::expected<void, ClipboardFailure>> done;
        } call{width, height, pixels, {}};
        auto result = call.done.get_future();
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                auto* pending = static_cast<Call*>(data);
                pending->done.set_value(write_here(pending->width, pending->height, pending->pixels));
                return G_SOURCE_REMOVE;
            },
            &call, nullptr);
        return result.get();
    }

private:
    static std::expected<void, ClipboardFailure> write_here(std::uint32_t width, std::uint32_t height,
                                                            std::span<const std::uint8_t> pixels) {
        // Rejects empty images, sizes whose rows or heights would not fit GdkPixbuf's int
        // arguments, and buffers that are too short: 100 x 50 needs at least 20000 bytes.
        const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
        if (width == 0 || height == 0 || width > INT_MAX / 4 || height > INT_MAX ||
            pixels.size() < row_bytes * height) {
            return std::unexpected(ClipboardFailure{"The image cannot be put on the clipboard"});
        }
        // GdkPixbuf keeps straight alpha, as our bitmaps do.
        GdkPixbuf* pixbuf =
            gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width), static_cast<int>(height));
        if (pixbuf == nullptr) return std::unexpected(ClipboardFailure{"Not enough memory for the clipboard image"});
        guchar* target = gdk_pixbuf_get_pixels(pixbuf);
        const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
        // Copied row by row because the pixbuf's rowstride may be larger than width x 4.
        for (std::uint32_t y = 0; y < height; ++y) {
            std::memcpy(target + y * stride, pixels.data() + y * row_bytes, row_bytes);
        }
        gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), pixbuf);
        // Drops the reference from gdk_pixbuf_new once the clipboard has been given the image.
        g_object_unref(pixbuf);
        return {};
    }

    // Pixbufs come with or without alpha and with padded rows.
    static std::expected<ClipboardImage, ClipboardFailure> rgba_of(GdkPixbuf* pixbuf) {
        const int channels = gdk_pixbuf_get_n_channels(pixbuf);
        const int width = gdk_pixbuf_get_width(pixbuf);
        const int height = gdk_pixbuf_get_height(pixbuf);
        if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
            (channels != 3 && channels != 4) || width <= 0 || height <= 0) {
            return std::unexpected(ClipboardFailure{"The clipboard image has an unsupported pixel format"});
        }
        ClipboardImage image;
        image.width = static_cast<std::uint32_t>(width);
        image.height = static_cast<std::uint32_t>(height);
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
        const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
        const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
        std::uint8_t* out = image.pixels.data();
        // Each source pixel advances by its channel count and each output pixel by 4; a
        // three-channel source gets alpha 255, and each row starts at y x stride to skip padding.
        for (std::uint32_t y = 0; y < image.height; ++y) {
            const guchar* in = source + y * stride;
            for (std::uint32_t x = 0; x < image.width; ++x, in += channels, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = channels == 4 ? in[3] : 255;
            }
        }
        return image;
    }

    std::thread::id gtk_thread_;  // the thread that started GTK, which alone may use it
};

}  // namespace

// Null when GTK has no default display.
std::shared_ptr<ImageClipboard> gtk_image_clipboard() {
    if (gdk_display_get_default() == nullptr) return nullptr;
    return std::make_shared<GtkImageClipboard>();
}

}  // namespace platform
