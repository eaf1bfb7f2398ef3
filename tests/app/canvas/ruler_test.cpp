/*
 * Reads the page's ruler back from the text the canvas painted and checks how its numbers are
 * spaced at several zoom levels. The fixture makes an 800 by 6400 story with the start screen and
 * the script column off. zoom() sets a fixed zoom and draws two frames. numbers() collects the
 * painted labels made only of digits that belong to an owner starting with "central" and end left
 * of the page, sorted top to bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/screen_fixture.hpp"

namespace {

// The page's ruler, read back from what the canvas painted.
class CanvasRuler : public test_support::ScreenTest {
protected:
    CanvasRuler() {
        state->story = model::new_story("Ruler", 800, 6400);
        state->start_screen = false;
        state->script_column_shown = false;
    }

    void zoom(float value) {
        state->canvas_view.zoom = value;
        state->canvas_view.fit = false;
        frames(2);
    }

    // The numbers left of the page, top to bottom.
    std::vector<test_support::PaintedText> numbers() const {
        std::vector<test_support::PaintedText> found;
        for (test_support::PaintedText& painted : test_support::painted_texts()) {
            // An empty text is not a number, and isdigit takes each char as unsigned char to stay
            // within its defined input range.
            const bool digits = !painted.text.empty() && std::ranges::all_of(painted.text, [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
            if (digits && painted.owner.starts_with("central") &&
                painted.byte_rects.back().Max.x <= state->canvas_page_rect.min_x) {
                found.push_back(std::move(painted));
            }
        }
        std::ranges::sort(found, {}, [](const test_support::PaintedText& p) { return p.byte_rects.front().Min.y; });
        return found;
    }
};

TEST_F(CanvasRuler, NumbersNeverOverlapAndNoneIsLeftOutWhileThereIsRoom) {
    const struct {
        float zoom;
        bool every_mark;
    } cases[] = {{0.02f, false}, {0.05f, false}, {0.1f, true}, {0.5f, true}};
    // At 0.1 and 0.5 every mark is labelled, each 200 above the last; at 0.02 and 0.05 labels may
    // be skipped, but more than three must remain and the first must read 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        zoom(c.zoom);
        const auto labels = numbers();
        ASSERT_FALSE(labels.empty());
        // Each label's top must be at or below the bottom of the label above it.
        for (std::size_t i = 1; i < labels.size(); ++i) {
            const float above = labels[i - 1].byte_rects.front().Max.y;
            EXPECT_GE(labels[i].byte_rects.front().Min.y, above) << labels[i - 1].text << " and " << labels[i].text;
        }
        if (c.zoom <= 0.05f) {
            EXPECT_EQ(labels.front().text, "0");
        }
        if (c.every_mark) {
            for (std::size_t i = 1; i < labels.size(); ++i) {
                EXPECT_EQ(std::stoi(labels[i].text) - std::stoi(labels[i - 1].text), 200);
            }
        } else {
            EXPECT_GT(labels.size(), 3u) << "zoomed far out the ruler still reads";
        }
    }
}

}  // namespace
