#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>

#include "app/motion/response.hpp"
#include "app/previews/preview_state.hpp"
#include "geometry/rect.hpp"
#include "model/layer.hpp"

namespace platform {
struct GuiContext;
}

namespace app::bubble_presets_ui {

// Which chapter the phone page stands for, and whose preview it is.
struct PhoneChapter {
    std::uint64_t story_generation = 0;
    std::uint64_t preset_id = 0;
    std::uint64_t chapter_id = 0;  // 0 without chapters
    std::uint32_t width = 0;       // chapter pixels
};

// Phone mode: a phone-wide page in a scroll area centred in `inner`, the
// bubble at the size it has on a phone for the chapter's width, and
// "Outside canvas" at the preview area's top right when the bubble would
// cross the chapter's sides. Returns the page, which senses clicks.
motion::Response phone_preview(previews::PreviewState& previews, const platform::GuiContext& gui,
                               const model::Layer& layer, const geometry::Rect& bounds, const PhoneChapter& chapter,
                               const ImRect& area, const ImRect& inner);

}  // namespace app::bubble_presets_ui
