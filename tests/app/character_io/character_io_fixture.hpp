/*
 * Builds a test fixture around an app state holding a new story, the fake file dialogs and image
 * clipboard, and one character asset whose id is kept in character_id. Helpers add image assets,
 * with or without PNG bytes in the image store, and attach them to the character as references.
 * write() puts raw bytes into a temporary folder, so tests can hand real paths to the fake
 * dialogs. The character must stay the first asset, because character() reads front().
 */
#pragma once

// A story with one character and files on disk, for the reference import,
// placement and sheet tests.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/app_state.hpp"
#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "model/new_story.hpp"
#include "support/temp_dir.hpp"

namespace test_support {

class CharacterIoTest : public ::testing::Test {
protected:
    // Ids are taken from story.next_id, which is then advanced, so the character and every later
    // image get distinct ids in creation order. The fakes are shared with the state so tests can
    // script answers and inspect requests.
    CharacterIoTest() {
        state.story = model::new_story("References", 800, 1600);
        state.start_screen = false;
        state.file_dialogs = dialogs;
        state.image_clipboard = clipboard;
        model::Asset hero;
        hero.id = state.story.next_id++;
        hero.name = "Hero";
        hero.kind = model::AssetKind::Character;
        state.story.assets.push_back(hero);
        character_id = hero.id;
    }

    // Valid only while the character is the first asset; the constructor pushes it before any
    // helper adds images.
    [[nodiscard]] model::Asset& character() { return state.story.assets.front(); }

    // An image asset with bytes (a PNG of the size) or without, not yet a reference.
    std::uint64_t add_image(const std::string& name, std::uint32_t width, std::uint32_t height, bool bytes = true) {
        model::Asset image;
        image.id = state.story.next_id++;
        image.name = name;
        image.kind = model::AssetKind::Image;
        image.width = width;
        image.height = height;
        state.story.assets.push_back(image);
        // Without bytes the asset exists in the story but has no image store entry, which lets
        // tests reach the missing-image paths.
        if (bytes) {
            state.image_store[image.id] = std::make_shared<const std::vector<std::uint8_t>>(png_bytes(width, height));
        }
        return image.id;
    }

    std::uint64_t add_reference(const std::string& name, std::uint32_t width = 6, std::uint32_t height = 4,
                                bool bytes = true) {
        const std::uint64_t id = add_image(name, width, height, bytes);
        // The reference's label starts as the asset name and its notes start empty.
        character().character.references.push_back({id, name, {}});
        return id;
    }

    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder / name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    TempDir folder;
    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakeImageClipboard> clipboard = std::make_shared<FakeImageClipboard>();
    // Handed to finish_background_job by the sheet tests.
    platform::GuiContext gui;
    app::AppState state;
    std::uint64_t character_id = 0;
};

}  // namespace test_support
