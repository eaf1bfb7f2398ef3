// A table or window that appears asks for the frames that lay it out, and a
// screen that stays as it is asks for none.

#include "platform/layout_settling.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string_view>
#include <vector>

namespace {

class LayoutSettling : public ::testing::Test {
protected:
    LayoutSettling() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {800.0f, 600.0f};
        io.DeltaTime = 1.0f / 60.0f;
        io.Fonts->AddFontDefault();
        io.Fonts->Build();
    }
    ~LayoutSettling() override { ImGui::DestroyContext(context_); }

    // Whether each of `count` frames of `ui` left the layout settling.
    std::vector<bool> settling_frames(int count, const std::function<void()>& ui) {
        std::vector<bool> settling;
        for (int i = 0; i < count; ++i) {
            ImGui::NewFrame();
            ui();
            ImGui::Render();
            settling.push_back(platform::imgui_layout_settling());
        }
        return settling;
    }

private:
    ImGuiContext* context_;
};

void fixed_window(const std::function<void()>& body) {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize({400.0f, 300.0f});
    ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoDecoration);
    body();
    ImGui::End();
}

void stretch_table() {
    if (ImGui::BeginTable("fields", 2, ImGuiTableFlags_SizingStretchProp)) {
        for (const char* name : {"X", "Width"}) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(name);
            ImGui::TableNextColumn();
            ImGui::SetNextItemWidth(-1.0f);
            static float value = 0.0f;
            ImGui::PushID(name);
            ImGui::DragFloat("##value", &value);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
}

TEST_F(LayoutSettling, ANewTableOrAutoSizedWindowSettlesAndThenAsksForNothing) {
    const auto steady = settling_frames(6, [] { fixed_window([] { ImGui::TextUnformatted("Layers"); }); });
    EXPECT_FALSE(steady.back()) << "a screen that does not change settled";

    // The table appears on the panel that was already there.
    const auto table = settling_frames(8, [] { fixed_window(stretch_table); });
    EXPECT_TRUE(table.front()) << "a new table's first frame";
    EXPECT_FALSE(table.back()); 

    const auto popup = settling_frames(8, [] {
        fixed_window([] { ImGui::TextUnformatted("Layers"); });
        ImGui::Begin("sized to fit", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::TextUnformatted("A window sized to its content");
        ImGui::End();
    });
    EXPECT_TRUE(popup.front()) << "a new auto-sized window's first frame";
    EXPECT_FALSE(popup.back());
}

// A child window scrolled out of its parent's sight is hidden anew on every
// frame it stays there; so is one inside it. Nothing is being laid out.
TEST_F(LayoutSettling, AChildOutOfSightAsksForNothing) {
    const auto out_of_sight = settling_frames(6, [] {
        fixed_window([] {
            ImGui::SetCursorPosY(1000.0f);  // below the window's bottom
            ImGui::BeginChild("card", {200.0f, 100.0f});
            ImGui::BeginChild("fields", {180.0f, 60.0f});
            ImGui::TextUnformatted("Beat");
            ImGui::EndChild();
            ImGui::EndChild();
        });
    });
    EXPECT_FALSE(out_of_sight.back());
    const ImGuiWindow* fields = nullptr;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string_view(window->Name).find("/fields_") != std::string_view::npos) fields = window;
    }
    ASSERT_NE(fields, nullptr);
    EXPECT_TRUE(fields->Hidden) << "the case this covers: ImGui hides it while it is out of sight";
}

}  // namespace
