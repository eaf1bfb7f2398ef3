/*
 * Builds the starting Story for a new document: one chapter of the requested canvas size, three
 * starter beats 1500 units tall, and one bubble preset for each entry of the built-in preset
 * order, scaled to the chapter's width. The chapter and beats take fixed ids, and the presets draw
 * their ids from the story afterwards.
 */
#include "model/new_story.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "bubbles/builtin_presets.hpp"
#include "model/ids.hpp"

namespace model {

namespace {

// Each beat is 1500 tall, so the fixed y values used below leave gutters: the first beat ends at
// 1700 and the second starts at 2000; the second ends at 3500 and the third starts at 3900.
Panel starter_beat(std::uint64_t id, const char* title, float y) {
    Panel beat;
    beat.id = id;
    beat.title = title;
    beat.y = y;
    beat.height = 1500.0f;
    return beat;
}

}  // namespace

Story new_story(std::string title, std::uint32_t width, std::uint32_t height) {
    Story story;
    story.title = std::move(title);

    Chapter chapter;
    chapter.id = 1;
    chapter.name = "Chapter 01";
    chapter.width = width;
    chapter.height = height;
    chapter.panels.push_back(starter_beat(2, "The opening", 200.0f));
    chapter.panels.push_back(starter_beat(3, "The moment", 2000.0f));
    chapter.panels.push_back(starter_beat(4, "What happens next", 3900.0f));
    story.chapters.push_back(std::move(chapter));
    // Ids 1 to 4 are already used by the chapter and its three beats, so the counter starts after
    // them.
    story.next_id = 5;

    // Presets are built after the counter is set, so their ids follow the beats in preset order.
    for (std::size_t index : bubbles::builtin_preset_order) {
        const base::Result<std::uint64_t> id = allocate_id(story);
        if (!id) {
            // A fresh story starts far below the end of the id space.
            std::fputs("New story ran out of ids\n", stderr);
            std::abort();
        }
        story.bubble_presets.push_back(bubbles::builtin_preset(*id, index, width));
    }
    return story;
}

}  // namespace model
