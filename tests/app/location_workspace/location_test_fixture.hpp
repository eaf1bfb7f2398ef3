/*
 * Builds on PanelTest by switching the library to the Locations tab and recording the sample
 * story's loose background as station. add_location and add_background write straight into
 * state->story with ids taken from next_id, without touching undo or dirty. Tests that count undo
 * steps therefore see only the changes made through the interface. type and tap run frames after
 * each input, so the interface has processed it before the test checks state.
 */
#pragma once

// The Locations tab of the sample story, with helpers to add locations and
// backgrounds and to type into the focused field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/location_workspace/location_view_state.hpp"
#include "app/panels/panel_fixture.hpp"

namespace test_support {

class LocationsTest : public PanelTest {
protected:
    // Relies on the sample story having at least two assets.
    LocationsTest() {
        state->library_tab = app::LibraryTab::Locations;
        station = state->story.assets[1].id;  // the sample's background, in no location
    }

    // Backgrounds default to none; the profile starts empty.
    std::uint64_t add_location(std::string name, std::vector<std::uint64_t> backgrounds = {}) {
        const std::uint64_t id = state->story.next_id++;
        state->story.locations.push_back(
            {.id = id, .name = std::move(name), .asset_ids = std::move(backgrounds), .profile = {}});
        return id;
    }

    std::uint64_t add_background(std::string name, std::uint32_t width, std::uint32_t height) {
        model::Asset asset;
        asset.id = state->story.next_id++;
        asset.name = std::move(name);
        asset.kind = model::AssetKind::Background;
        asset.width = width;
        asset.height = height;
        state->story.assets.push_back(asset);
        return asset.id;
    }

    // On an unknown id this records a non-fatal failure and returns the first location, so the
    // test can carry on.
    [[nodiscard]] const model::BackgroundLocation& location(std::uint64_t id) const {
        for (const auto& found : state->story.locations) {
            if (found.id == id) return found;
        }
        ADD_FAILURE() << "no location " << id;
        return state->story.locations.front();
    }

    // Reads the view state the workspace keeps for that location: its tab, selected image, details
    // field and angle.
    [[nodiscard]] app::location_workspace::LocationViewState view_of(std::uint64_t id) const {
        return app::location_workspace::load_location_view(*state, id);
    }

    // Two frames let the typed text reach the focused field and the resulting change be handled.
    void type(std::string_view text) {
        driver.harness.type_text(text);
        frames(2);
    }

    // One frame between press and release lets the key be seen held down, and two after let its
    // effect settle.
    void tap(int key, platform::Modifiers modifiers = {}) {
        driver.harness.press_key(key, modifiers);
        frame();
        driver.harness.release_key(key, modifiers);
        frames(2);
    }

    std::uint64_t station = 0;
};

}  // namespace test_support
