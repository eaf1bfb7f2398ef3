/*
 * Tests the geometry of a pinned reference. fit_reference_view maps an image of a given size into
 * a view rectangle at the pin's zoom, clamps the pin's pan and writes it back, then returns the
 * rectangle the image is drawn in. zoom_reference_at changes the zoom by a wheel amount around a
 * pointer, between the limits 1 and 8.
 */
#include "app/reference_ui/fit_reference_view.hpp"

#include <gtest/gtest.h>

namespace {

using app::reference_ui::fit_reference_view;
using app::reference_ui::PinnedReference;
using app::reference_ui::zoom_reference_at;

const ImRect view{{100.0f, 50.0f}, {300.0f, 250.0f}};  // 200 x 200

TEST(FitReferenceView, TheImageFitsAtZoomOneAndCannotBePannedThere) {
    PinnedReference pin;
    pin.pan = {40.0f, -30.0f};
    // At zoom 1, a 400 by 100 image scaled to the 200-wide view is 200 by 50, centred vertically
    // from y 125 to 175. Any pan is reset to zero.
    const ImRect wide = fit_reference_view(pin, view, 400.0f, 100.0f);
    EXPECT_EQ(pin.pan, (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(wide.Min.x, 100.0f);
    EXPECT_FLOAT_EQ(wide.Max.x, 300.0f);
    EXPECT_FLOAT_EQ(wide.Min.y, 125.0f);
    EXPECT_FLOAT_EQ(wide.Max.y, 175.0f);
}

TEST(FitReferenceView, ZoomedInThePanStopsAtTheImageEdges) {
    PinnedReference pin;
    pin.zoom = 2.0f;
    pin.pan = {500.0f, 500.0f};
    const ImRect shown = fit_reference_view(pin, view, 400.0f, 100.0f);
    // 400 x 100 drawn over the 200 x 200 view: 100 to spare left and right, none up and down.
    EXPECT_EQ(pin.pan, (std::array<float, 2>{100.0f, 0.0f}));
    EXPECT_FLOAT_EQ(shown.Min.x, 100.0f);
    EXPECT_FLOAT_EQ(shown.Max.x, 500.0f);
}

TEST(FitReferenceView, TheWheelKeepsThePixelUnderThePointerUntilTheLimit) {
    PinnedReference pin;
    const ImVec2 pointer{150.0f, 120.0f};
    // The image point under the pointer, as a fraction of the drawn image.
    const auto under = [&](const ImRect& shown) {
        return ImVec2{(pointer.x - shown.Min.x) / shown.GetWidth(), (pointer.y - shown.Min.y) / shown.GetHeight()};
    };
    // The image fraction under the pointer is recorded once at zoom 1, and each of the next five
    // wheel steps must keep it.
    const ImVec2 before = under(fit_reference_view(pin, view, 100.0f, 100.0f));
    for (int step = 0; step < 5; ++step) {
        zoom_reference_at(pin, view, 100.0f, 100.0f, pointer, 50.0f);
        const ImVec2 now = under(fit_reference_view(pin, view, 100.0f, 100.0f));
        EXPECT_NEAR(now.x, before.x, 1e-4f);
        EXPECT_NEAR(now.y, before.y, 1e-4f);
    }
    // Forty more steps reach the upper limit of 8, and eighty opposite steps bring the zoom back
    // to 1, where the pan is cleared.
    for (int step = 0; step < 40; ++step) zoom_reference_at(pin, view, 100.0f, 100.0f, pointer, 50.0f);
    EXPECT_EQ(pin.zoom, 8.0f);
    for (int step = 0; step < 80; ++step) zoom_reference_at(pin, view, 100.0f, 100.0f, pointer, -50.0f);
    EXPECT_EQ(pin.zoom, 1.0f);
    EXPECT_EQ(pin.pan, (std::array<float, 2>{0.0f, 0.0f})) << "back at zoom 1 the image is centred";
}

}  // namespace
