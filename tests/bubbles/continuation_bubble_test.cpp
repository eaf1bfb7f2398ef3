/*
 * Tests add_continuation_bubble(story, chapter, layer id). It inserts a linked bubble straight
 * after a selected unlocked speech bubble, joins both to one cluster and returns the new id; on
 * failure it returns an error and leaves the story equal to what it was. The fixture's single
 * chapter holds a tailed bubble, a caption with no bubble, a locked bubble and a shape, with ids 1
 * to 4, and next_id starts at 100.
 */
#include "bubbles/continuation_bubble.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "bubble_test_layers.hpp"
#include "bubbles/fit_layer_to_text.hpp"
#include "model/ids.hpp"

namespace bubbles {
namespace {

using bubbles_test::text_layer;
using bubbles_test::text_of;

class Continuation : public ::testing::Test {
protected:
    void SetUp() override {
        story.next_id = 100;
        story.chapters.resize(1);
        auto& layers = story.chapters[0].layers;
        layers.push_back(text_layer(1, "First line of dialogue"));
        text_of(layers[0]).style.tail = {true, {0.7f, 1.5f}, 36.0f, 0.0f};
        text_of(layers[0]).style.extra_tails = {{true, {-1.0f, 0.5f}, 20.0f, 0.0f}};
        layers.push_back(text_layer(2, "Plain caption"));
        text_of(layers[1]).bubble = false;
        layers.push_back(text_layer(3, "Locked"));
        layers[2].locked = true;
        model::Layer shape;
        shape.id = 4;
        shape.kind = model::Shape{};
        layers.push_back(shape);
    }

    model::Story story;
};

TEST_F(Continuation, RefusesWhatCannotBeContinued) {
    const model::Story before = story;
    struct Case {
        std::size_t chapter;
        std::uint64_t layer;
        std::string message;
    };
    // Only chapter 0 exists; a missing id and a locked layer share one message, as do a caption
    // and a shape.
    const std::vector<Case> cases{
        {1, 1, "Chapter missing"},
        {0, 99, "Select an unlocked bubble"},
        {0, 3, "Select an unlocked bubble"},
        {0, 2, "Select a speech bubble"},
        {0, 4, "Select a speech bubble"},
    };
    for (const auto& c : cases) {
        const auto added = add_continuation_bubble(story, c.chapter, c.layer);
        ASSERT_FALSE(added.has_value()) << c.message;
        EXPECT_EQ(added.error().message(), c.message);
        EXPECT_EQ(story, before);
    }
}

TEST_F(Continuation, AddsALinkedBubbleRightAfterTheSelectedOne) {
    const model::Layer selected = story.chapters[0].layers[0];
    const auto added = add_continuation_bubble(story, 0, 1);
    ASSERT_TRUE(added.has_value()) << added.error().message();
    // The new layer takes next_id, 100, which then moves on to 101.
    EXPECT_EQ(*added, 100u);
    EXPECT_EQ(story.next_id, 101u);
    const auto& layers = story.chapters[0].layers;
    ASSERT_EQ(layers.size(), 5u);
    // With no cluster set, the selected bubble's own id, 1, becomes the cluster id.
    EXPECT_EQ(text_of(layers[0]).style.cluster_id, 1u) << "the cluster takes the first bubble's id";
    const model::Layer& linked = layers[1];
    EXPECT_EQ(linked.id, 100u);
    EXPECT_EQ(linked.name, "Linked dialogue");
    EXPECT_EQ(text_of(linked).text, "More dialogue\u2026");
    EXPECT_EQ(text_of(linked).style.cluster_id, 1u);
    // The linked bubble keeps the selected style, such as its font, but drops every tail.
    EXPECT_FALSE(text_of(linked).style.tail.enabled);
    EXPECT_TRUE(text_of(linked).style.extra_tails.empty());
    EXPECT_EQ(text_of(linked).style.font, text_of(selected).style.font);
    // Fitted to its text, its corner below and right of the selected bubble.
    model::Layer expected = selected;
    text_of(expected).text = "More dialogue\u2026";
    ASSERT_TRUE(fit_layer_to_text(expected).has_value());
    EXPECT_EQ(linked.width, expected.width);
    EXPECT_EQ(linked.height, expected.height);
    // The corner steps by 0.22 of the width and 0.8 of the height; for a 240 by 120 bubble at
    // (100, 200) that gives about (152.8, 296).
    EXPECT_EQ(linked.x, selected.x + selected.width * 0.22f);
    EXPECT_EQ(linked.y, selected.y + selected.height * 0.8f);
}

TEST_F(Continuation, StepsAwayFromClusterBubblesItWouldMostlyCover) {
    auto& layers = story.chapters[0].layers;
    text_of(layers[0]).style.cluster_id = 7;
    // A cluster member exactly where the new bubble would go, and one where
    // it goes next.
    const model::Layer& first = layers[0];
    // This member has the new bubble's text and fit, so it sits exactly where the bubble would
    // land. The bubble then steps once more from the member by the same ratios.
    model::Layer member = text_layer(5, "More dialogue\u2026");
    text_of(member).style.cluster_id = 7;
    ASSERT_TRUE(fit_layer_to_text(member).has_value());
    member.x = first.x + first.width * 0.22f;
    member.y = first.y + first.height * 0.8f;
    layers.push_back(member);
    const auto added = add_continuation_bubble(story, 0, 1);
    ASSERT_TRUE(added.has_value());
    const model::Layer& linked = layers[1];
    EXPECT_EQ(text_of(linked).style.cluster_id, 7u);
    EXPECT_EQ(linked.x, member.x + member.width * 0.22f);
    EXPECT_EQ(linked.y, member.y + member.height * 0.8f);
}

TEST_F(Continuation, ExhaustedIdsChangeNothing) {
    story.next_id = model::exhausted_next_id;
    const model::Story before = story;
    const auto added = add_continuation_bubble(story, 0, 1);
    ASSERT_FALSE(added.has_value());
    EXPECT_EQ(added.error().message(), "Story ID space exhausted");
    EXPECT_EQ(story, before);
}

TEST_F(Continuation, AFittingErrorTakesNoId) {
    // A zero lettering size makes fitting fail, and story equality shows that next_id was not
    // taken.
    text_of(story.chapters[0].layers[0]).size = 0.0f;
    const model::Story before = story;
    const auto added = add_continuation_bubble(story, 0, 1);
    ASSERT_FALSE(added.has_value());
    EXPECT_EQ(added.error().message(), "Invalid lettering size");
    EXPECT_EQ(story, before);
}

}  // namespace
}  // namespace bubbles
