/*
 * Tests building a reference sheet from a character's reference images in a background job, then
 * sending it to the image clipboard or saving it as a PNG. start_reference_sheet_job and
 * export_reference_sheet check their preconditions at once and only then occupy
 * state.background_job. finish() drives that job through finish_background_job with the fixture's
 * gui context. After that, status, error_message, the clipboard fake and the files on disk are
 * checked. Saving always writes a .png name and asks before replacing a file the dialog itself did
 * not confirm.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/character_io/character_io_fixture.hpp"
#include "app/character_io/place_character_reference.hpp"
#include "app/character_io/reference_sheet.hpp"
#include "compositor/decode_image.hpp"

namespace {

class ReferenceSheet : public test_support::CharacterIoTest {
protected:
    // Reads the whole file in binary mode, for comparing bytes and for decoding.
    std::vector<std::uint8_t> read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    bool finish() { return test_support::finish_background_job(state, gui); }
};

TEST_F(ReferenceSheet, TheSheetGoesToTheClipboardFromTheBackgroundSlot) {
    add_reference("Front");
    add_reference("Side");
    // A nullopt destination sends the sheet to the clipboard.
    app::character_io::start_reference_sheet_job(state, character_id, std::nullopt);
    ASSERT_TRUE(state.background_job);
    EXPECT_EQ(state.busy_text, "Preparing character reference sheet…");
    ASSERT_TRUE(finish());
    EXPECT_EQ(state.status, "Reference sheet copied");
    EXPECT_FALSE(state.error_message);
    EXPECT_EQ(clipboard->writes, 1);
    ASSERT_TRUE(clipboard->content);
    // The sheet is only checked to be wider than a single 6-pixel reference image.
    EXPECT_GT(clipboard->content->width, 6u);
}

TEST_F(ReferenceSheet, RefusalsComeBeforeAnyWork) {
    // With no references the refusal is a status line, not an error, and no job starts.
    app::character_io::start_reference_sheet_job(state, character_id, std::nullopt);
    EXPECT_EQ(state.status, "Add reference images to this character first.");
    EXPECT_FALSE(state.background_job);

    state.status.clear();
    app::character_io::start_reference_sheet_job(state, 999, std::nullopt);
    EXPECT_EQ(state.status, "") << "no such character: nothing is said";

    add_reference("Front");
    // Occupies the background slot with the receiver of a fresh channel, so both entry points must
    // refuse before doing any work.
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    state.background_job = std::move(receiver);
    app::character_io::start_reference_sheet_job(state, character_id, std::nullopt);
    EXPECT_EQ(state.status, "Wait for the current file operation to finish.");
    app::character_io::export_reference_sheet(state, character_id);
    EXPECT_EQ(dialogs->dialogs_shown(), 0u) << "a taken slot opens no dialog";
    EXPECT_EQ(clipboard->writes, 0);
}

TEST_F(ReferenceSheet, AnImageWithoutBytesFailsInTheJobWithItsName) {
    add_reference("Front");
    // This reference has no bytes in the image store. The job, not the start, finds this and names
    // the image.
    add_reference("Lost sketch", 6, 4, false);
    app::character_io::start_reference_sheet_job(state, character_id, std::nullopt);
    ASSERT_TRUE(finish());
    EXPECT_EQ(state.error_message, "Reference image is missing: Lost sketch");
    EXPECT_EQ(clipboard->writes, 0);
}

TEST_F(ReferenceSheet, ClipboardFailuresArePassedOnInTheirOwnWords) {
    add_reference("Front");
    // The fake clipboard refuses writes, and the job's error is the failure text unchanged.
    clipboard->refuse_writes = platform::ClipboardFailure{"The clipboard is busy"};
    app::character_io::start_reference_sheet_job(state, character_id, std::nullopt);
    ASSERT_TRUE(finish());
    EXPECT_EQ(state.error_message, "The clipboard is busy");
}

TEST_F(ReferenceSheet, SavingForcesThePngNameAndAsksBeforeReplacingIt) {
    add_reference("Front");
    // The dialog answers with a .jpg path. The export swaps the extension for .png, so sheet.jpg
    // is never created.
    dialogs->save_answers.push_back(folder / "sheet.jpg");
    app::character_io::export_reference_sheet(state, character_id);
    ASSERT_EQ(dialogs->save_requests.size(), 1u);
    const platform::SaveDialog& asked = dialogs->save_requests[0];
    EXPECT_EQ(asked.title, "Export character reference sheet");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].name, "PNG reference sheet");
    EXPECT_EQ(asked.filters[0].extensions, std::vector<std::string>{"png"});
    EXPECT_EQ(asked.default_name, "Character references.png");
    EXPECT_TRUE(dialogs->replace_questions.empty()) << "no sheet.png yet";
    ASSERT_TRUE(finish());
    const auto png = folder / "sheet.png";
    EXPECT_EQ(state.status, "Reference sheet saved to " + png.string());
    EXPECT_FALSE(std::filesystem::exists(folder / "sheet.jpg"));
    // The written file must decode as an image.
    const auto decoded = compositor::decode_image(read(png));
    ASSERT_TRUE(decoded);

    // The dialog confirmed sheet.jpg; sheet.png is another name and is asked about.
    write("sheet.png", {'k', 'e', 'e', 'p'});
    dialogs->save_answers.push_back(folder / "sheet.jpg");
    // Declining the replacement starts no job and leaves the existing sheet.png bytes as they
    // were.
    dialogs->replace_answers.push_back(false);
    app::character_io::export_reference_sheet(state, character_id);
    EXPECT_EQ(dialogs->replace_questions, std::vector<std::filesystem::path>{png});
    EXPECT_FALSE(state.background_job);
    EXPECT_EQ(read(png), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));

    dialogs->save_answers.push_back(folder / "sheet.jpg");
    // Accepting the replacement starts the job, which overwrites sheet.png with a decodable sheet.
    dialogs->replace_answers.push_back(true);
    app::character_io::export_reference_sheet(state, character_id);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(compositor::decode_image(read(png)));

    // A typed PNG name was confirmed by the dialog itself and is replaced in place.
    write("over.png", {'o', 'l', 'd'});
    // over.png already ends in .png, so no question is asked and replace_questions stays at the
    // two earlier asks.
    dialogs->save_answers.push_back(folder / "over.png");
    app::character_io::export_reference_sheet(state, character_id);
    EXPECT_EQ(dialogs->replace_questions.size(), 2u);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(compositor::decode_image(read(folder / "over.png")));
    EXPECT_EQ(state.status, "Reference sheet saved to " + (folder / "over.png").string());
}

TEST_F(ReferenceSheet, CancellingTheDialogOrAFailedWriteIsReported) {
    add_reference("Front");
    // No save answer is queued, so the fake dialog cancels: nothing starts and no error is shown.
    app::character_io::export_reference_sheet(state, character_id);
    EXPECT_FALSE(state.background_job) << "cancelled";
    EXPECT_FALSE(state.error_message);

    // A path with no extension inside a folder that does not exist. .png is appended, and the
    // job's open failure reports the full path with the system's reason.
    dialogs->save_answers.push_back(folder / "missing" / "sheet");
    app::character_io::export_reference_sheet(state, character_id);
    ASSERT_TRUE(finish());
    EXPECT_EQ(state.error_message,
              "Could not open " + (folder / "missing" / "sheet.png").string() + ": No such file or directory");
}

TEST_F(ReferenceSheet, PlacingAnImageOfTheCharacterShowsTheCanvas) {
    const std::uint64_t front = add_reference("Front");
    // An image asset that is not among the character's references.
    const std::uint64_t stranger = add_image("Stranger", 4, 4);
    state.library_tab = app::LibraryTab::Characters;

    // Neither an image the character lacks nor an unknown character id adds a layer or switches
    // the library tab.
    app::character_io::place_character_reference(state, character_id, stranger);
    app::character_io::place_character_reference(state, 999, front);
    EXPECT_TRUE(state.story.chapters[0].layers.empty());
    EXPECT_EQ(state.library_tab, app::LibraryTab::Characters) << "not the character's image: nothing happens";

    // Placing a reference adds a layer named after it to the first chapter and switches the
    // library to Chapters.
    app::character_io::place_character_reference(state, character_id, front);
    ASSERT_EQ(state.story.chapters[0].layers.size(), 1u);
    EXPECT_EQ(state.story.chapters[0].layers[0].name, "Front");
    EXPECT_EQ(state.library_tab, app::LibraryTab::Chapters);

    const std::uint64_t lost = add_reference("Lost", 4, 4, false);
    state.library_tab = app::LibraryTab::Characters;
    // A reference whose bytes are missing is refused with a status and adds no layer, yet the tab
    // still switches.
    app::character_io::place_character_reference(state, character_id, lost);
    EXPECT_EQ(state.status, "Add a reference image to this sheet first.");
    EXPECT_EQ(state.library_tab, app::LibraryTab::Chapters) << "the canvas shows even so";
    EXPECT_EQ(state.story.chapters[0].layers.size(), 1u);
}

}  // namespace
