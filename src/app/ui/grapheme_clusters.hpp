#pragma once

#include <string_view>

namespace app::ui {

// Boundaries between what a reader sees as one character (a grapheme
// cluster: a letter with its accents, an emoji with its joiners and skin
// tone, a flag, CR LF). Positions count code points; the text's start and end
// are boundaries. Each call looks only at the text around the position, so it
// costs the same in a long text as in a short one.

[[nodiscard]] bool is_cluster_boundary(std::u32string_view text, int index);
// The first boundary after `index`, or the text's end.
[[nodiscard]] int next_cluster_boundary(std::u32string_view text, int index);
// The last boundary before `index`, or 0.
[[nodiscard]] int previous_cluster_boundary(std::u32string_view text, int index);
// The start of the cluster that holds `index`: `index` itself on a boundary.
[[nodiscard]] int cluster_start(std::u32string_view text, int index);

}  // namespace app::ui
