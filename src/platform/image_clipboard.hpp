#pragma once

// The system clipboard for images. Text goes through the window layer.

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Straight-alpha RGBA8, rows top to bottom, as read from the clipboard.
struct ClipboardImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// The clipboard service's own account of what went wrong.
struct ClipboardFailure {
    std::string message;
};

class ImageClipboard {
public:
    virtual ~ImageClipboard() = default;

    virtual std::expected<ClipboardImage, ClipboardFailure> read_image() = 0;
    // `pixels` holds width x height straight-alpha RGBA pixels.
    virtual std::expected<void, ClipboardFailure> write_image(std::uint32_t width, std::uint32_t height,
                                                              std::span<const std::uint8_t> pixels) = 0;
};

// The clipboard through GTK, for the UI thread; none until GTK has been started on a display.
// Another program can take a copied image only while GTK's events are being served.
[[nodiscard]] std::shared_ptr<ImageClipboard> gtk_image_clipboard();

}  // namespace platform
