/*
 * Sets the toolkit's own style. It starts from the dark style, so any colour or size not set here
 * keeps the dark default. It then overrides colours with the look's greys and accent, and sets
 * rounding, border sizes and spacing. The values mirror the look's constants, so native widgets
 * match the animated ones. It writes only into the given style, leaving applying it to the caller.
 */
#include "app/motion/look_style.hpp"

#include <imgui.h>

namespace app::motion {

namespace {

// Converts byte channels to ImGui's 0 to 1 floats; for example, 255 gives 1.0 and 100 gives about
// 0.39.
ImVec4 rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

}  // namespace

void install_look_style(ImGuiStyle& style) {
    // Resetting to the dark style first makes every call start from the same base, whatever the
    // style held before.
    ImGui::StyleColorsDark(&style);
    ImVec4* colors = style.Colors;
    colors[ImGuiCol_Text] = rgb(233, 234, 236);
    colors[ImGuiCol_TextDisabled] = rgb(157, 163, 173);
    colors[ImGuiCol_WindowBg] = rgb(41, 43, 47);
    // A transparent child background lets the parent window's colour show through.
    colors[ImGuiCol_ChildBg] = rgb(0, 0, 0, 0);
    colors[ImGuiCol_PopupBg] = rgb(41, 43, 47);
    colors[ImGuiCol_Border] = rgb(76, 80, 87);
    colors[ImGuiCol_FrameBg] = rgb(32, 33, 36);  // text fields sit on the extreme background
    colors[ImGuiCol_FrameBgHovered] = rgb(52, 55, 60);
    colors[ImGuiCol_FrameBgActive] = rgb(32, 33, 36);
    colors[ImGuiCol_Button] = rgb(52, 55, 60);
    colors[ImGuiCol_ButtonHovered] = rgb(62, 66, 73);
    colors[ImGuiCol_ButtonActive] = rgb(55, 77, 101);
    colors[ImGuiCol_Header] = rgb(49, 69, 91);
    colors[ImGuiCol_HeaderHovered] = rgb(62, 66, 73);
    colors[ImGuiCol_HeaderActive] = rgb(55, 77, 101);
    colors[ImGuiCol_CheckMark] = rgb(122, 184, 245);
    colors[ImGuiCol_SliderGrab] = rgb(122, 184, 245);
    colors[ImGuiCol_SliderGrabActive] = rgb(122, 184, 245);
    colors[ImGuiCol_TextSelectedBg] = rgb(49, 69, 91);
    colors[ImGuiCol_Separator] = rgb(65, 68, 74);
    colors[ImGuiCol_ScrollbarBg] = rgb(0, 0, 0, 0);
    colors[ImGuiCol_ScrollbarGrab] = rgb(65, 68, 74);
    colors[ImGuiCol_ScrollbarGrabHovered] = rgb(76, 80, 87);
    colors[ImGuiCol_ScrollbarGrabActive] = rgb(122, 184, 245);
    // An alpha of 100 out of 255 dims what lies behind a modal by about 39 percent.
    colors[ImGuiCol_ModalWindowDimBg] = rgb(0, 0, 0, 100);
    // The frame's windows: title bars and size grips in the look's greys, not the toolkit's blue.
    colors[ImGuiCol_TitleBg] = rgb(32, 33, 36);
    colors[ImGuiCol_TitleBgActive] = rgb(52, 55, 60);
    colors[ImGuiCol_TitleBgCollapsed] = rgb(32, 33, 36);
    colors[ImGuiCol_ResizeGrip] = rgb(65, 68, 74);
    colors[ImGuiCol_ResizeGripHovered] = rgb(76, 80, 87);
    colors[ImGuiCol_ResizeGripActive] = rgb(122, 184, 245);
    colors[ImGuiCol_DragDropTarget] = rgb(122, 184, 245);  // the frame around a place that takes a dragged tile

    style.WindowRounding = 12.0f;
    style.WindowBorderSize = 1.0f;
    style.PopupRounding = 6.0f;
    style.PopupBorderSize = 1.0f;
    style.ChildRounding = 8.0f;
    style.FrameRounding = 8.0f;
    style.FrameBorderSize = 1.0f;
    style.GrabRounding = 8.0f;
    style.ScrollbarRounding = 8.0f;
    style.TabRounding = 8.0f;
    style.ItemSpacing = {8.0f, 8.0f};
    // The padding equals look::button_padding_x and button_padding_y, so toolkit frames and
    // animated buttons line up.
    style.FramePadding = {10.0f, 6.0f};
}

}  // namespace app::motion
