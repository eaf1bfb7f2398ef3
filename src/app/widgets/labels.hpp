#pragma once

#include <string_view>

#include "app/motion/response.hpp"

namespace app::widgets {

// Small muted text under or beside a control, 11 points.
motion::Response caption_label(std::string_view text);

// A form's inline validation error, in the body size and (255, 128, 128).
motion::Response error_label(std::string_view text);

}  // namespace app::widgets
