/*
 * Checks the shared modal helpers with two modals, lower then upper, which ui() draws every frame.
 * begin_modal opens a modal, end_modal reports whether closing was asked, and the test clears its
 * own flag in response. The cases show that Escape and backdrop clicks reach only the topmost
 * modal, that a click on a dialog keeps it open, and that each modal gets a backdrop window named
 * after it, covering the whole display, with the dialog centred above it.
 */
#include "app/ui/modal.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "app/imgui_harness.hpp"

namespace {

// Two modals drawn in order, each closing when its request asks.
class ModalTest : public ::testing::Test {
protected:

    void ui() {
        if (lower_open) {
            app::ui::begin_modal("lower");
            ImGui::TextUnformatted("lower body");
            // The modal stays drawn until this flag drops; end_modal only reports the request.
            if (app::ui::end_modal().close_asked()) lower_open = false;
        }
        if (upper_open) {
            app::ui::begin_modal("upper");
            ImGui::TextUnformatted("upper body");
            if (app::ui::end_modal().close_asked()) upper_open = false;
        }
    }
    void frames(int count) { harness.run_frames(count, [this] { ui(); }); }

    test_support::ImGuiHarness harness{{800.0f, 600.0f}};
    bool lower_open = true;
    bool upper_open = true;
};

TEST_F(ModalTest, EscapeClosesOnlyTheTopmost) {
    frames(2);
    // The first Escape closes upper only; lower must be drawn as topmost for a frame before the
    // second Escape reaches it.
    harness.tap_key(GLFW_KEY_ESCAPE, {}, [this] { ui(); });
    EXPECT_TRUE(lower_open);
    EXPECT_FALSE(upper_open);
    frames(1);
    harness.tap_key(GLFW_KEY_ESCAPE, {}, [this] { ui(); });
    EXPECT_FALSE(lower_open);
}

TEST_F(ModalTest, BackdropClickClosesTheTopmostAndDialogClicksDoNot) {
    frames(2);
    // The display centre lands on the upper dialog itself.
    harness.click({400.0f, 300.0f}, [this] { ui(); });
    EXPECT_TRUE(upper_open) << "a click on the dialog itself";
    harness.click({10.0f, 10.0f}, [this] { ui(); });
    EXPECT_FALSE(upper_open);
    EXPECT_TRUE(lower_open);
}

TEST_F(ModalTest, BackdropDimsTheWholeWindowAndTheDialogIsCentredAboveIt) {
    frames(3);
    const ImGuiWindow* backdrop = ImGui::FindWindowByName("##backdrop_upper");
    const ImGuiWindow* dialog = ImGui::FindWindowByName("upper");
    ASSERT_TRUE(backdrop && dialog);
    EXPECT_EQ(backdrop->Size.x, 800.0f);
    EXPECT_EQ(backdrop->Size.y, 600.0f);
    EXPECT_NEAR(dialog->Pos.x + dialog->Size.x * 0.5f, 400.0f, 1.0f);
    EXPECT_NEAR(dialog->Pos.y + dialog->Size.y * 0.5f, 300.0f, 1.0f);
    EXPECT_TRUE(ImGui::IsWindowAbove(const_cast<ImGuiWindow*>(dialog), const_cast<ImGuiWindow*>(backdrop)));
    // Upper's backdrop is also above the lower modal, so the lower one sits under the dimming.
    EXPECT_TRUE(ImGui::IsWindowAbove(const_cast<ImGuiWindow*>(backdrop), ImGui::FindWindowByName("lower")));
}

}  // namespace
