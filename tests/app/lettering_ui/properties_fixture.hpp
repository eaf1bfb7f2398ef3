#pragma once

// A story with one chapter holding the layer under test, selected in the
// inspector, with the whole frame running headless.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/screen_fixture.hpp"
#include "model/layer.hpp"

namespace test_support {

class PropertiesTest : public ScreenTest {
protected:
    PropertiesTest() { open_new_story(); }

    // Puts `layer` on the chapter as the selected layer and draws it.
    model::Layer& select(model::Layer layer) {
        layer.id = state->story.next_id++;
        auto& layers = state->story.chapters[0].layers;
        layers.push_back(std::move(layer));
        state->selected_layer = layers.back().id;
        state->undo.clear();
        frames(3);
        return stored();
    }

    // The layer as the story holds it now.
    model::Layer& stored() { return state->story.chapters[0].layers.back(); }

    template <typename Kind>
    Kind& stored_kind() {
        return std::get<Kind>(stored().kind);
    }

    static model::Layer layer_of(model::LayerKind kind, float x = 300.0f, float y = 200.0f, float w = 200.0f,
                                 float h = 120.0f) {
        model::Layer layer;
        layer.name = "Under test";
        layer.x = x;
        layer.y = y;
        layer.width = w;
        layer.height = h;
        layer.kind = std::move(kind);
        return layer;
    }

    // Holds the primary button on `at`, moving `step` a frame for `count` frames.
    void press_and_drag(ImVec2 at, ImVec2 step, int count) {
        driver.harness.move_pointer(at);
        frames(1);
        driver.harness.press_button();
        frames(1);
        for (int i = 0; i < count; ++i) {
            at = {at.x + step.x, at.y + step.y};
            driver.harness.move_pointer(at);
            frames(1);
        }
    }
};

}  // namespace test_support
