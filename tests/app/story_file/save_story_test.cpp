/*
 * Tests saving a story: choosing the target (the stored path, or a save dialog whose answer is
 * forced to the inkv extension), asking before replacing another file, and running the write as a
 * background job whose reply updates path, dirty flag and status. Replies are checked against the
 * story and edit generations, so an edit or a different story opened during the save changes how
 * the result is applied. The fixture starts with a dirty, titled story and queues dialog answers
 * in fake dialogs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/file_test_support.hpp"
#include "app/fake_platform.hpp"
#include "app/story_file/save_story.hpp"
#include "base/path_text.hpp"
#include "model/new_story.hpp"
#include "story_file/story_archive.hpp"
#include "support/temp_dir.hpp"

namespace {

using app::story_file::save_story;

class SaveStory : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Night market", 800, 1600);
        state_.start_screen = false;
        state_.dirty = true;
        state_.file_dialogs = dialogs_;
    }

    void write_file(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
    std::string read_file(const std::filesystem::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Status lines show paths through base::path_text, so expectations build their strings the
    // same way.
    std::string shown(const std::filesystem::path& path) { return base::path_text(path); }

    test_support::TempDir folder_;
    std::shared_ptr<test_support::FakeFileDialogs> dialogs_ = std::make_shared<test_support::FakeFileDialogs>();
    app::AppState state_;
    platform::GuiContext gui_;
};

TEST(StoryExtension, TheLastExtensionBecomesInkv) {
    const struct {
        const char* chosen;
        const char* target;
    } cases[] = {
        {"/s/x.png", "/s/x.inkv"},      {"/s/Episode 1.5", "/s/Episode 1.inkv"}, {"/s/story", "/s/story.inkv"},
        {"/s/a.b.c", "/s/a.b.inkv"},    {"/s/.hidden", "/s/.hidden.inkv"}, {"/s/done.inkv", "/s/done.inkv"},
        {"/s/LOUD.INKV", "/s/LOUD.INKV"},  // the same file where names ignore case, so kept
    };
    // Only the final extension is swapped: Episode 1.5 loses .5, a.b.c loses .c, a name without
    // one gains .inkv, and .hidden counts as a name without an extension, so it gains one too.
    for (const auto& c : cases) {
        EXPECT_EQ(app::story_file::with_story_extension(c.chosen), std::filesystem::path(c.target)) << c.chosen;
    }
}

TEST(CollectStoryImages, KeepsOnlyTheStorysAssetsAndSharesTheirBytes) {
    model::Story story = model::new_story("Images", 800, 1600);
    story.assets.resize(2);
    story.assets[0].id = 40;
    story.assets[1].id = 41;  // no bytes
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(3, 7);
    // The store holds bytes for asset 40 and for id 99, which the story lacks, and asset 41 has no
    // entry, so only 40 is collected, pointing at the very same buffer.
    const story_file::ImageStore store{{40, bytes}, {99, bytes}};
    const auto used = app::story_file::collect_story_images(story, store);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used.at(40).get(), bytes.get());
}

TEST_F(SaveStory, AChosenPngNameIsSavedWithTheStoryExtension) {
    dialogs_->save_answers.push_back(folder_ / "x.png");
    ASSERT_TRUE(save_story(state_, false));
    ASSERT_EQ(dialogs_->save_requests.size(), 1u);
    const platform::SaveDialog& asked = dialogs_->save_requests[0];
    // With no path yet, the dialog suggests My story.inkv and filters on inkv.
    EXPECT_EQ(asked.default_name, "My story.inkv");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].name, "Inkvale story");
    EXPECT_EQ(asked.filters[0].extensions, std::vector<std::string>{"inkv"});
    EXPECT_EQ(state_.busy_text, "Saving story…");
    // x.inkv does not exist yet, so no replace question is asked.
    EXPECT_TRUE(dialogs_->replace_questions.empty());

    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    const auto target = folder_ / "x.inkv";
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "x.png"));
    EXPECT_EQ(state_.story_path, target);
    EXPECT_FALSE(state_.dirty);
    EXPECT_EQ(state_.status, "Saved " + shown(target));
    // A successful save of the current edit also clears the recovery copy.
    EXPECT_EQ(state_.recovery_status, "Story saved; recovery copy cleared");
    EXPECT_FALSE(state_.error_message);
    EXPECT_EQ(::story_file::read_story_archive(target).value().story, state_.story);
}

TEST_F(SaveStory, AStoryWithAPathIsSavedThereWithoutAsking) {
    state_.story_path = folder_ / "kept.inkv";
    ASSERT_TRUE(save_story(state_, false));
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    EXPECT_EQ(dialogs_->dialogs_shown(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "kept.inkv"));

    // Save as asks even then; cancelling starts nothing.
    EXPECT_FALSE(save_story(state_, true));
    // The earlier save used the stored path, so this cancelled save-as is the first dialog shown.
    EXPECT_EQ(dialogs_->save_requests.size(), 1u);
    EXPECT_FALSE(state_.background_job);
}

TEST_F(SaveStory, AnotherExistingFileUnderTheForcedNameIsReplacedOnlyWhenTheUserAgrees) {
    const auto other = folder_ / "Episode 1.inkv";
    write_file(other, "keep me");

    // Episode 1.5 is forced to Episode 1.inkv, a file the dialog never asked about, so the save
    // asks separately; declining returns false and starts nothing.
    dialogs_->save_answers.push_back(folder_ / "Episode 1.5");
    dialogs_->replace_answers.push_back(false);
    EXPECT_FALSE(save_story(state_, true));
    EXPECT_EQ(dialogs_->replace_questions, std::vector<std::filesystem::path>{other});
    EXPECT_FALSE(state_.background_job);
    EXPECT_EQ(read_file(other), "keep me");

    dialogs_->save_answers.push_back(folder_ / "Episode 1.5");
    dialogs_->replace_answers.push_back(true);
    ASSERT_TRUE(save_story(state_, true));
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    EXPECT_EQ(state_.story_path, other);
    EXPECT_TRUE(::story_file::read_story_archive(other).has_value());
}

TEST_F(SaveStory, TheTypedNameItselfIsNotAskedAboutTwice) {
    // The save dialog already asked about replacing the name it returns.
    const auto target = folder_ / "same.inkv";
    write_file(target, "old");
    dialogs_->save_answers.push_back(target);
    ASSERT_TRUE(save_story(state_, true));
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    EXPECT_TRUE(dialogs_->replace_questions.empty());
    EXPECT_TRUE(::story_file::read_story_archive(target).has_value());
}

TEST_F(SaveStory, NothingStartsWhileTheSlotIsTakenAndNothingIsSaid) {
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    state_.background_job = std::move(receiver);
    state_.story_path = folder_ / "busy.inkv";
    // Both plain save and save-as give up before any dialog while the slot is busy, and leave the
    // status empty.
    EXPECT_FALSE(save_story(state_, false));
    EXPECT_FALSE(save_story(state_, true));
    EXPECT_EQ(dialogs_->dialogs_shown(), 0u);
    EXPECT_EQ(state_.status, "");
}

TEST_F(SaveStory, AnEditDuringTheSaveLeavesTheStoryDirty) {
    state_.story_path = folder_ / "draft.inkv";
    ASSERT_TRUE(save_story(state_, false));
    // The edit advances edit_generation after the job took its copy, so the reply sees a stale
    // save: the file holds the old title and the story stays dirty.
    state_.story.title = "Edited while saving";
    ++state_.edit_generation;
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    EXPECT_TRUE(state_.dirty);
    EXPECT_EQ(state_.story_path, folder_ / "draft.inkv");
    EXPECT_EQ(state_.status, "Saved " + shown(folder_ / "draft.inkv"));
    EXPECT_EQ(state_.recovery_status, "Recovery copies every minute while editing");  // the copy is kept
    EXPECT_EQ(::story_file::read_story_archive(folder_ / "draft.inkv").value().story.title, "Night market");
}

TEST_F(SaveStory, AReplyForAPreviousStoryOnlyReportsWhereItWent) {
    state_.story_path = folder_ / "a.inkv";
    ASSERT_TRUE(save_story(state_, false));
    // Story B is opened meanwhile.
    state_.story = model::new_story("B", 800, 1600);
    state_.story_path = folder_ / "b.inkv";
    // Advancing the story generation marks the reply as belonging to an earlier story, so it only
    // reports where that story went and leaves B's path and dirty flag alone.
    ++state_.story_generation;
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    EXPECT_EQ(state_.status, "Previous story saved to " + shown(folder_ / "a.inkv"));
    EXPECT_EQ(state_.story_path, folder_ / "b.inkv");
    EXPECT_TRUE(state_.dirty);
    EXPECT_EQ(state_.story.title, "B");
}

TEST_F(SaveStory, AFailedSaveShowsItsChainAndKeepsTheStoryDirty) {
    // A folder that does not exist makes the write fail; the error joins its context chain with a
    // colon and space, and the status stays empty.
    state_.story_path = folder_ / "missing folder" / "x.inkv";
    ASSERT_TRUE(save_story(state_, false));
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    ASSERT_TRUE(state_.error_message);
    EXPECT_NE(state_.error_message->find(": "), std::string::npos) << *state_.error_message;
    EXPECT_TRUE(state_.dirty);
    EXPECT_EQ(state_.status, "");
}

}  // namespace
