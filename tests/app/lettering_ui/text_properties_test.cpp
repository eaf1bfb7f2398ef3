/*
 * Checks how text layers fit their text and manage bubble pointers, first by calling the fit and
 * pointer functions directly on a layer built by bubble(), then through the inspector panel. The
 * TextProperties tests select a layer, click through the test harness and read the result back
 * with stored(). They cover the cap of eight pointers, the clipped-text hint, a preset that cannot
 * apply, and the Edit preset button. A preset that cannot apply must leave the layer and the undo
 * stack untouched.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "app/canvas/pointer_tips.hpp"
#include "app/lettering_ui/auto_fit.hpp"
#include "app/lettering_ui/bubble_pointers.hpp"
#include "app/lettering_ui/properties_fixture.hpp"

namespace {

using app::lettering_ui::add_pointer;
using app::lettering_ui::listed_pointers;
using app::lettering_ui::remove_pointer;
using test_support::shows_text;

// Builds a 400×300 speech-bubble text layer with id 7 at (300, 200), holding black 24-point text
// with its main tail on. Tests that need auto-fit or the modern layout turn them on themselves.
model::Layer bubble(std::string words) {
    model::Text text;
    text.text = std::move(words);
    text.color = {0, 0, 0, 255};
    text.size = 24.0f;
    text.bubble = true;
    text.style.tail.enabled = true;
    model::Layer layer;
    layer.id = 7;
    layer.x = 300.0f;
    layer.y = 200.0f;
    layer.width = 400.0f;
    layer.height = 300.0f;
    layer.kind = std::move(text);
    return layer;
}

// Returns a reference into the layer's Text alternative, so edits change the layer in place.
// std::get throws bad_variant_access if the layer holds another kind.
model::TextStyle& style_of(model::Layer& layer) { return std::get<model::Text>(layer.kind).style; }

// For a layer from bubble() this is (300 + 200, 200 + 150) = (500, 350).
model::Point centre(const model::Layer& layer) { return {layer.x + layer.width / 2, layer.y + layer.height / 2}; }

// The text grows while the extra pointer's stored tip changes in the same frame. The box must
// resize around the same centre, and the first listed tip must keep its canvas position. The moved
// pointer's stored tip must stay exactly as it was set, not be rescaled.
TEST(AutoFit, TypingRefitsAboutTheCentreAndKeepsUnmovedPointers) {
    model::Layer start = bubble("Hello there");
    style_of(start).auto_fit = true;
    style_of(start).modern_layout = true;
    style_of(start).extra_tails.push_back({true, {-0.35f, 0.65f}, 30.0f, 0.0f});
    const auto tips = app::canvas::bubble_pointer_tips(start);

    model::Layer typed = start;
    std::get<model::Text>(typed.kind).text += "!";
    style_of(typed).extra_tails[0].tip = {1.4f, 0.5f};  // dragged in this frame
    // The last argument is false, so this is not a Fit text request; the refit here comes only
    // from the text differing from start.
    app::lettering_ui::fit_text_layer(typed, start, false);

    EXPECT_NE(typed.width, start.width);
    EXPECT_NEAR(centre(typed).x, centre(start).x, 1e-3f);
    EXPECT_NEAR(centre(typed).y, centre(start).y, 1e-3f);
    const auto after = app::canvas::bubble_pointer_tips(typed);
    EXPECT_NEAR(after[0].tip.x, tips[0].tip.x, 1e-2f);
    EXPECT_NEAR(after[0].tip.y, tips[0].tip.y, 1e-2f);
    EXPECT_EQ(style_of(typed).extra_tails[0].tip, (model::Point{1.4f, 0.5f})) << "a moved pointer keeps its place";
}

// An unchanged copy passed with false must come back equal to the original. A Fit text request on
// a layer with auto-fit off turns on auto_fit and modern_layout. It also shrinks the 400-wide box
// for the short text, but no smaller than 40×20.
TEST(AutoFit, RefitsOnlyOnAChangeOrFitText) {
    model::Layer start = bubble("Hello there");
    style_of(start).auto_fit = true;
    style_of(start).modern_layout = true;
    model::Layer same = start;
    app::lettering_ui::fit_text_layer(same, start, false);
    EXPECT_EQ(same, start);

    model::Layer manual = bubble("Hello there");
    app::lettering_ui::fit_text_layer(manual, manual, true);
    EXPECT_TRUE(style_of(manual).auto_fit);
    EXPECT_TRUE(style_of(manual).modern_layout);
    EXPECT_LT(manual.width, 400.0f);
    EXPECT_GE(manual.width, 40.0f);
    EXPECT_GE(manual.height, 20.0f);
}

// With the main tail on there is already one pointer, so add_pointer returns each new pointer's
// position 1 to 7 in the list. Once eight are listed it returns a false value and adds nothing.
TEST(BubblePointers, AddUpToEight) {
    model::TextStyle style;
    style.tail.enabled = true;
    for (std::uint64_t expected = 1; expected < 8; ++expected) EXPECT_EQ(add_pointer(style), expected);
    EXPECT_EQ(listed_pointers(style).size(), 8u);
    EXPECT_FALSE(add_pointer(style));
    // Collects every tail's tip into a set; eight entries means no two pointers share a tip.
    const std::set<std::pair<float, float>> tips = [&] {
        std::set<std::pair<float, float>> all;
        for (const auto& t : style.tails()) all.insert({t.tip.x, t.tip.y});
        return all;
    }();
    EXPECT_EQ(tips.size(), 8u) << "each new pointer takes a free standard tip";
}

// Index 0 is the main tail. Removing it with extras left promotes the first extra, b, into its
// place. With no extras left, the main tail stays but is disabled, keeping its tip, width and
// bend. Index n of 1 or more removes extras[n-1] and leaves the main tail a in place.
TEST(BubblePointers, Remove) {
    const model::BubbleTail a{true, {1.0f, 1.0f}, 10.0f, 0.0f};
    const model::BubbleTail b{true, {2.0f, 2.0f}, 20.0f, 0.5f};
    const model::BubbleTail c{true, {3.0f, 3.0f}, 30.0f, 0.0f};
    const struct {
        std::vector<model::BubbleTail> extras;
        std::uint64_t index;
        model::BubbleTail tail;
        std::vector<model::BubbleTail> left;
    } cases[] = {
        {{b, c}, 0, b, {c}},
        {{}, 0, {false, a.tip, a.width, a.bend}, {}},
        {{b, c}, 1, a, {c}},
        {{b, c}, 2, a, {b}},
    };
    // Inside the loop c names the case, not the tail c declared above.
    for (const auto& c : cases) {
        model::TextStyle style;
        style.tail = a;
        style.extra_tails = c.extras;
        remove_pointer(style, c.index);
        EXPECT_EQ(style.tail, c.tail) << c.index;
        EXPECT_EQ(style.extra_tails, c.left) << c.index;
    }
}

class TextProperties : public test_support::PropertiesTest {
protected:
    // The canvas's zoom buttons share some labels with the panel.
    bool click_in_inspector(std::string_view text) {
        // Only texts painted by a window whose name starts with "inspector" match. The click lands
        // at the centre of the union of the text's per-byte rectangles. A false result lets
        // callers assert that the label was found.
        for (const auto& painted : test_support::painted_texts()) {
            if (painted.text == text && painted.owner.starts_with("inspector")) {
                ImRect rect = painted.byte_rects.front();
                for (const ImRect& byte : painted.byte_rects) rect.Add(byte);
                test_support::click_at(driver, *state, rect.GetCenter());
                return true;
            }
        }
        return false;
    }
};

// Six adds on a fresh bubble give seven pointers: the main tail plus six. One click on + reaches
// the cap of eight. The second click's result is not checked; only the stored layer must stay the
// same.
TEST_F(TextProperties, AddButtonStopsAtEightPointers) {
    model::Layer layer = bubble("Hi");
    for (int i = 0; i < 6; ++i) add_pointer(style_of(layer));
    select(std::move(layer));
    ASSERT_EQ(listed_pointers(std::get<model::Text>(stored().kind).style).size(), 7u);
    ASSERT_TRUE(click_in_inspector("+"));
    EXPECT_EQ(listed_pointers(std::get<model::Text>(stored().kind).style).size(), 8u);
    EXPECT_TRUE(shows_text("8"));
    const model::Layer full = stored();
    click_in_inspector("+");
    EXPECT_EQ(stored(), full);
}

// A narration-shaped bubble keeps the Fit text control but shows no Pointers section.
TEST_F(TextProperties, NarrationAndPlainTextHaveNoPointers) {
    model::Layer narration = bubble("Later.");
    style_of(narration).shape = model::BubbleShape::Narration;
    select(std::move(narration));
    EXPECT_TRUE(shows_text("Fit text"));
    EXPECT_FALSE(shows_text("Pointers"));
}

// The 60×30 box is too small for the line, so the hint shows. Clicking Fit text turns auto_fit on,
// and the refit box no longer clips, so the hint goes away.
TEST_F(TextProperties, OverflowShowsTheClippedHint) {
    model::Layer layer = bubble("A line far too long for the little box it has been given here");
    layer.width = 60.0f;
    layer.height = 30.0f;
    select(std::move(layer));
    EXPECT_TRUE(shows_text("Text clipped · Fit text"));
    ASSERT_TRUE(click("Fit text"));
    EXPECT_TRUE(style_of(stored()).auto_fit);
    EXPECT_FALSE(shows_text("Text clipped · Fit text"));
}

// The layer points at preset id 424242, which is not among the presets, so the picker shows
// "Choose a preset". Picking the preset with size 0 must fail. The error shows for one frame only,
// and the layer and the undo stack stay unchanged.
TEST_F(TextProperties, PresetChoiceAppliesOnlyWhenItCan) {
    model::BubblePreset broken;
    broken.id = state->story.next_id++;
    broken.name = "Broken look";
    broken.size = 0.0f;  // no lettering size: fitting fails
    broken.bubble = true;
    state->story.bubble_presets.push_back(broken);
    model::Layer layer = bubble("Hi");
    style_of(layer).preset_id = 424242;  // a deleted preset
    select(std::move(layer));
    const model::Layer before = stored();
    ASSERT_TRUE(shows_text("Choose a preset"));
    ASSERT_TRUE(click("Choose a preset"));
    const auto choice = test_support::find_text("Broken look");
    ASSERT_TRUE(choice);
    // Move, press and release each get their own frame so the popup sees a whole click on the
    // entry.
    driver.harness.move_pointer(choice->centre());
    frames(1);
    driver.harness.press_button();
    frames(1);
    driver.harness.release_button();
    frames(1);
    EXPECT_TRUE(shows_text("Could not apply preset: Invalid lettering size"));
    frames(1);
    EXPECT_FALSE(shows_text("Could not apply preset: ")) << "for that frame only";
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(state->undo.empty());
}

// Without a preset_id the button leaves the library tab where it was. After the layer takes the
// first story preset, two frames let the panel see the change. The button then opens the Bubbles
// tab with that preset selected. This needs the story to have at least one bubble preset.
TEST_F(TextProperties, EditPresetOpensTheBubblesTabOnlyWithAPreset) {
    select(bubble("Hi"));
    ASSERT_TRUE(click("Edit preset"));
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);

    const std::uint64_t preset = state->story.bubble_presets.front().id;
    style_of(stored()).preset_id = preset;
    frames(2);
    ASSERT_TRUE(click("Edit preset"));
    EXPECT_EQ(state->library_tab, app::LibraryTab::Bubbles);
    EXPECT_EQ(state->selected_preset, preset);
}

}  // namespace
