// A right click on a row of the layers list in the real program, with
// xdotool: with nothing selected, selecting the stroke shows its properties
// above the list and moves the list down under the pointer; the menu that
// opens is still the stroke's own, and its "Hide" hides the stroke.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "model/new_story.hpp"
#include "platform/program_session.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto layer_row_menu_save_limit = std::chrono::seconds(60);

// Where the 1280 x 760 window shows what the test uses, in pixels.
constexpr int stroke_row_x = 1110, stroke_row_y = 523;  // the name of the row "Rain"
// "Hide" in the stroke's menu, which opens at the pointer.
constexpr int hide_dx = 28, hide_dy = 131;

model::Layer layer_named(std::uint64_t id, std::string name, model::LayerKind kind) {
    model::Layer layer;
    layer.id = id;
    layer.name = std::move(name);
    layer.x = 100.0f;
    layer.y = 100.0f + static_cast<float>(id);
    layer.width = 300.0f;
    layer.height = 120.0f;
    layer.kind = std::move(kind);
    return layer;
}

// Captions above, in the list's first folder, then the stroke and a shape.
model::Story story_with_layers() {
    model::Story story = model::new_story("Layer menu", 800, 6400);
    auto& layers = story.chapters[0].layers;
    layers.push_back(layer_named(story.next_id++, "Sky", model::Shape{{40, 60, 80, 255}}));
    layers.push_back(layer_named(story.next_id++, "Rain",
                                 model::Stroke{{{0.0f, 0.0f}, {40.0f, 100.0f}}, {120, 160, 170, 255}, 3.0f}));
    for (int i = 1; i <= 5; ++i) {
        model::Text text;
        text.text = "Caption " + std::to_string(i);
        text.color = {20, 20, 20, 255};
        text.size = 32.0f;
        layers.push_back(layer_named(story.next_id++, "Caption " + std::to_string(i), std::move(text)));
    }
    return story;
}

class LayerRowMenu : public test_support::StillProgramTest {};

TEST_F(LayerRowMenu, ARightClickOnAnUnselectedRowOpensItsLayersMenu) {
    const fs::path path = home() / "layers.inkv";
    ASSERT_TRUE(::story_file::write_story_archive(path, story_with_layers(), {}));
    start_program({path.string()});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the story never settled";

    // Pressed and released in frames of their own: the press alone never
    // moves the list.
    move_pointer(*window, stroke_row_x, stroke_row_y);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(xdotool({"mousedown", "3"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(xdotool({"mouseup", "3"}));
    frame = wait_for_next_still_frame(*window, *frame);
    ASSERT_TRUE(frame) << "nothing happened";
    click(*window, stroke_row_x + hide_dx, stroke_row_y + hide_dy);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("ctrl+s");

    // Saved with the stroke hidden and every other layer shown.
    const auto give_up = Clock::now() + layer_row_menu_save_limit;
    bool hidden = false;
    std::vector<model::Layer> layers;
    while (!hidden && Clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto saved = ::story_file::read_story_archive(path);
        if (!saved) continue;
        layers = saved->story.chapters[0].layers;
        hidden = std::ranges::any_of(layers, [](const model::Layer& layer) { return !layer.visible; });
    }
    ASSERT_TRUE(hidden) << "no layer was hidden (or the story was not saved)";
    for (const model::Layer& layer : layers) EXPECT_EQ(layer.visible, layer.name != "Rain") << layer.name;
    close_and_expect_clean_exit(*window);
}

}  // namespace
