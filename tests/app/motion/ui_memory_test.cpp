/*
 * Checks ui_memory keys and entries. A key is built from a name, optionally with one or two
 * numbers, and child keys are derived from a parent. Entries are stored under a key, hold a single
 * typed value, and are found only by asking for that exact type.
 */
#include "app/ui_memory/ui_memory.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace ui_memory = app::ui_memory;

TEST(UiMemory, KeysOfDifferentNamesAndNumbersDiffer) {
    const ui_memory::Key motion = ui_memory::key("motion");
    // The nine keys must all differ, so the order of the numbers, a missing second number, the
    // depth of nesting and a numeric child (0 or 1) each give a distinct key.
    const std::set<ui_memory::Key> keys{
        motion,
        ui_memory::child(motion, "hover"),
        ui_memory::child(motion, "press"),
        ui_memory::child(ui_memory::child(motion, "hover"), "x"),
        ui_memory::key("copy_prompt", 1u, 2u),
        ui_memory::key("copy_prompt", 2u, 1u),
        ui_memory::key("copy_prompt", 1u),
        ui_memory::child(motion, std::uint64_t{0}),
        ui_memory::child(motion, std::uint64_t{1}),
    };
    EXPECT_EQ(keys.size(), 9u);
    // A key is the same whenever it is built from the same parts, which is how widgets find their
    // state again on later frames.
    EXPECT_EQ(ui_memory::child(motion, "hover"), ui_memory::child(ui_memory::key("motion"), "hover"));
}

TEST(UiMemory, AnEntryIsFoundOnlyAsTheTypeItHolds) {
    ui_memory::UiMemory memory;
    const ui_memory::Key key = ui_memory::key("entry");
    EXPECT_EQ(ui_memory::find<double>(memory, key), nullptr);
    ui_memory::store(memory, key, 1.5);
    ASSERT_NE(ui_memory::find<double>(memory, key), nullptr);
    EXPECT_EQ(*ui_memory::find<double>(memory, key), 1.5);
    // A double entry is not found when asked for as a float.
    EXPECT_EQ(ui_memory::find<float>(memory, key), nullptr);

    const double* held = ui_memory::find<double>(memory, key);
    ui_memory::store(memory, key, 2.5);
    // Storing the same type again assigns through the existing entry, so pointers obtained earlier
    // remain valid and see the new value.
    EXPECT_EQ(ui_memory::find<double>(memory, key), held) << "the same type is assigned in place";
    EXPECT_EQ(*held, 2.5);

    ui_memory::store(memory, key, std::string("open"));
    // Storing a different type replaces the entry, so the old type is no longer found.
    EXPECT_EQ(ui_memory::find<double>(memory, key), nullptr);
    EXPECT_EQ(*ui_memory::find<std::string>(memory, key), "open");
    ui_memory::forget(memory, key);
    EXPECT_EQ(ui_memory::find<std::string>(memory, key), nullptr);
}

}  // namespace
