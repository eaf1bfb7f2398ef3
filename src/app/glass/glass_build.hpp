#pragma once

#include "app/glass/glass_renderer.hpp"

namespace app::glass {

// Builds the program and the work objects on the current context: the state
// becomes Ready, or Unavailable after a failure (a shader that does not
// compile or a program that does not link is reported on stderr).
void build_glass(GlassRenderer& renderer);

}  // namespace app::glass
