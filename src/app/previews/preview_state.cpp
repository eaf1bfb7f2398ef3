/*
 * Queues preview failure texts up to a cap; once the cap is reached, newer texts are dropped.
 */
#include "app/previews/preview_state.hpp"

#include <utility>

namespace app::previews {

void add_preview_error(PreviewState& previews, std::string text) {
    if (previews.errors.size() < max_preview_errors) previews.errors.push_back(std::move(text));
}

}  // namespace app::previews
