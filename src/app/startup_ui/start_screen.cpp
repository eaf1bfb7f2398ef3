/*
 * Draws the start screen in the central panel: space above, the app icon, the "Your stories"
 * heading, then the New story, Open story and Open sample buttons, each centred. New and Open only
 * queue a file request. Open sample replaces the story at once. Each item is centred by moving the
 * cursor before it is drawn, so its width has to be known beforehand.
 */
#include "app/startup_ui/start_screen.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_state.hpp"
#include "app/gfx/premultiplied.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/story_file/reset_workspace.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/text_labels.hpp"
#include "model/sample_story.hpp"

namespace app::startup_ui {

namespace {

constexpr float icon_side = 72.0f;
constexpr float heading_points = 32.0f;
const ImVec2 new_story_size{260.0f, 46.0f};
const ImVec2 open_story_size{260.0f, 42.0f};

// Moves the layout cursor so that an item of `width` is centred in the region.
void centre(float width) {
    const float room = ImGui::GetContentRegionAvail().x;
    // If an item is wider than the room, the offset stays 0 and the item starts at the left edge.
    // For example, a room of 500 and a width of 260 move the cursor by 120.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max((room - width) * 0.5f, 0.0f));
}

void app_icon(const AppState& state) {
    centre(icon_side);
    const motion::Response item = motion::sense_item(0, {icon_side, icon_side});
    // The icon's square is reserved even with no texture or when it is off-screen, so the column
    // below keeps its place.
    if (!item.visible || !state.app_icon_texture.valid()) return;
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    // The icon is drawn with premultiplied blending, between a matching begin and end.
    gfx::begin_premultiplied(draw_list);
    gfx::add_premultiplied_image(draw_list, state.app_icon_texture.imgui_id(), item.rect.Min, item.rect.Max);
    gfx::end_premultiplied(draw_list);
}

void centred_heading() {
    const motion::LaidOutText text =
        motion::lay_out_text("Your stories", heading_points, motion::TextWrap::Extend, 0.0f);
    centre(text.size.x);
    ui::label("Your stories", heading_points);
}

motion::Response centred_button(const motion::MotionButton& button, motion::MotionContext& context, float width) {
    centre(width);
    return motion::show(button, context);
}

}  // namespace

float start_screen_top_space(float available_height) {
    // With 640 points available, this gives (640 − 240) × 0.4 = 160. Anything up to 240 gives 0.
    // Rounding to 1/32 keeps the value on a fixed grid.
    const float space = std::max(available_height - 240.0f, 0.0f) * 0.4f;
    return std::round(space * 32.0f) / 32.0f;
}

void open_sample_story(AppState& state) {
    // The sample replaces the story together with the old images, the path and the workspace
    // state. With no path the story counts as dirty, and the edit generation is bumped so that
    // views comparing it recompute.
    state.story = model::sample_story();
    state.image_store.clear();
    state.story_path.reset();
    reset_workspace(state);
    state.dirty = true;
    state.start_screen = false;
    ++state.edit_generation;
}

void start_screen(AppState& state, platform::GuiContext& gui) {
    motion::MotionContext context = ui::frame_motion(state, gui);
    ui::space(start_screen_top_space(ImGui::GetContentRegionAvail().y));

    app_icon(state);
    ui::space(12.0f);
    centred_heading();
    ui::space(22.0f);

    motion::MotionButton new_story = motion::motion_button("+ New story");
    new_story.fill = motion::look::accent;
    new_story.label.color = motion::look::text_on_accent;
    new_story.min_size = new_story_size;
    if (centred_button(new_story, context, new_story_size.x).clicked) {
        story_file::request_file_action(state, story_file::NewStoryRequest{});
    }

    motion::MotionButton open_story = motion::motion_button("Open story…");
    open_story.min_size = open_story_size;
    if (centred_button(open_story, context, open_story_size.x).clicked) {
        story_file::request_file_action(state, story_file::OpenRequest{});
    }
    ui::space(8.0f);

    // Open sample has no min_size, so its width for centring is its label width plus padding on
    // both sides.
    const float sample_width =
        motion::lay_out_text("Open sample", motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend,
                             0.0f)
            .size.x +
        2.0f * motion::look::button_padding_x;
    if (centred_button(motion::motion_button("Open sample"), context, sample_width).clicked) open_sample_story(state);
}

}  // namespace app::startup_ui
