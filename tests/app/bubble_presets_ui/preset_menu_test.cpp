/*
 * Tests for the preset menu, the sample text editor and the preview painter. Each one draws its
 * widget in an undecorated window at a fixed place, driven by an ImGui harness. The PresetMenu
 * fixture redraws the menu every frame from its own members. A test sets the preset list and
 * flags, runs frames so the labels are laid out, then finds a painted label, hovers over it or
 * clicks it. It then reads the duplicate and remove flags the menu writes back. The other two
 * tests build their own harness and check a length limit and the clip rectangles taken from the
 * draw data.
 */
#include "app/bubble_presets_ui/preset_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bubble_presets_ui/preview_page.hpp"
#include "app/imgui_harness.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "app/widget_probe.hpp"

namespace {

using test_support::find_text;
using test_support::shows_text;

// The menu body drawn in a plain window, as its glass surface would hold it.
class PresetMenu : public ::testing::Test {
protected:

    // A new motion context is built each frame on the fixture's shared memory with the current
    // ImGui time, so any state the menu keeps in that memory lasts from one frame to the next.
    void ui() {
        app::motion::MotionContext motion{memory, ImGui::GetTime(), {}};
        // The fixed window place and size put each label at the same screen point in every frame,
        // so a point found after one frame can be clicked in the next.
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({300.0f, 200.0f});
        ImGui::Begin("menu", nullptr, ImGuiWindowFlags_NoDecoration);
        // The menu reads presets and in_use and writes its answer into duplicate and remove.
        app::bubble_presets_ui::preset_menu(motion, duplicate, in_use, presets, remove);
        ImGui::End();
    }
    void frames(int count) { harness.run_frames(count, [this] { ui(); }); }
    // The label is looked up among the texts painted in the last frame; if it is missing, the
    // assertion stops the helper and prints the text that was sought.
    void click(std::string_view text) {
        const auto found = find_text(text);
        ASSERT_TRUE(found) << text;
        harness.click(found->centre(), [this] { ui(); });
    }
    void hover(std::string_view text) {
        const auto found = find_text(text);
        ASSERT_TRUE(found) << text;
        // Only the pointer moves here; the frames that follow give the tooltip time to appear.
        harness.move_pointer(found->centre());
        frames(40);  // past the tooltip delay
    }

    test_support::ImGuiHarness harness{{600.0f, 400.0f}};
    app::ui_memory::UiMemory memory;
    // Two default presets with in_use false is the one case the delete test expects to allow
    // Delete.
    std::vector<model::BubblePreset> presets{2};
    bool in_use = false;
    bool duplicate = false;
    bool remove = false;
};

// Three rows are refused, each with its own tooltip: a sole preset, or a preset in use. Only two
// unused presets allow deletion.
TEST_F(PresetMenu, DeleteOnlyForAnUnusedPresetThatIsNotTheLast) {
    const struct {
        std::size_t count;
        bool used;
        const char* hover_text;
    } cases[] = {
        {1, false, "Keep at least one preset in the story."},
        {1, true, "This preset is still in use."},
        {3, true, "This preset is still in use."},
        {2, false, nullptr},
    };
    for (const auto& c : cases) {
        // The list is replaced by c.count default presets, so each row starts from exactly that
        // many.
        presets.assign(c.count, {});
        in_use = c.used;
        // A row that allowed deletion leaves remove true, so the flag is cleared before the next
        // row.
        remove = false;
        // The point (500, 350) lies on the 600 by 400 display but outside the 300 by 200 window,
        // so any tooltip from the previous row closes before the next hover.
        harness.move_pointer({500.0f, 350.0f});
        frames(2);
        hover("Delete");
        if (c.hover_text != nullptr) {
            EXPECT_TRUE(shows_text(c.hover_text)) << c.count << c.used;
            click("Delete");
            // A refused Delete may still show its tooltip, but clicking it must leave remove
            // false.
            EXPECT_FALSE(remove) << c.count << c.used;
        } else {
            // When deletion is allowed, no "still in use" tooltip appears, and a click sets
            // remove.
            EXPECT_FALSE(shows_text("still in use"));
            click("Delete");
            EXPECT_TRUE(remove);
        }
    }
}

// A click on Duplicate sets only its own flag and leaves remove false.
TEST_F(PresetMenu, DuplicateSetsItsFlag) {
    frames(2);
    click("Duplicate");
    EXPECT_TRUE(duplicate);
    EXPECT_FALSE(remove);
}

TEST(SampleText, StopsAtItsLimit) {
    test_support::ImGuiHarness harness{{600.0f, 400.0f}};
    // The text starts full, with exactly max_sample_chars characters.
    std::string text(app::bubble_presets_ui::max_sample_chars, 'a');
    const auto ui = [&] {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({400.0f, 200.0f});
        ImGui::Begin("preview", nullptr, ImGuiWindowFlags_NoDecoration);
        app::bubble_presets_ui::sample_text_editor(text);
        ImGui::End();
    };
    harness.run_frames(2, ui);
    // The point (100, 20) lies inside the 400 by 200 window near its top, where the test expects
    // the editor, so the typed characters go to it.
    harness.click({100.0f, 20.0f}, ui);
    harness.type_text("more");
    harness.run_frames(2, ui);
    // After four more characters are typed, the length is still the limit.
    EXPECT_EQ(text.size(), app::bubble_presets_ui::max_sample_chars);
}

TEST(PreviewPage, PaintsOnlyInsideTheFrame) {
    test_support::ImGuiHarness harness{{600.0f, 400.0f}};
    // The frame spans (10, 10) to (210, 110), but drawing starts at the cursor (50, 30). The
    // expected clip is their overlap: its top left from the cursor and its bottom right from the
    // frame.
    const ImRect frame({10.0f, 10.0f}, {210.0f, 110.0f});
    const auto ui = [&] {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({600.0f, 400.0f});
        ImGui::Begin("preview", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoScrollbar);
        ImGui::SetCursorScreenPos({50.0f, 30.0f});
        app::bubble_presets_ui::paint_preview_image({400.0f, 800.0f}, ImRect({20.0f, 20.0f}, {120.0f, 70.0f}), frame,
                                                    std::nullopt);
        ImGui::End();
    };
    harness.run_frames(2, ui);
    bool white_page = false;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList& list = *data->CmdLists[i];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Empty commands and callbacks have no vertices of their own, so they cannot be the
            // white page.
            if (command.ElemCount == 0 || command.UserCallback != nullptr) continue;
            const ImDrawIdx first = list.IdxBuffer[static_cast<int>(command.IdxOffset)];
            // The colour of a command's first vertex tells whether it painted the white page.
            if (list.VtxBuffer[first].col != IM_COL32_WHITE) continue;
            white_page = true;
            EXPECT_EQ(command.ClipRect.x, 50.0f);
            EXPECT_EQ(command.ClipRect.y, 30.0f);
            EXPECT_EQ(command.ClipRect.z, 210.0f);
            EXPECT_EQ(command.ClipRect.w, 110.0f);
        }
    }
    EXPECT_TRUE(white_page);
    // With no texture given, the preview paints an ellipsis instead of the image.
    const auto waiting = find_text("…");
    ASSERT_TRUE(waiting) << "the image waits for its texture";
    // The ellipsis must be centred 70 points right of the cursor's x of 50, within 2 points.
    EXPECT_NEAR(waiting->centre().x, 50.0f + 70.0f, 2.0f);
}

}  // namespace
