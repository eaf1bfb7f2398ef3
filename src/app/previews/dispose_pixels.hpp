#pragma once

#include <cstdint>
#include <vector>

#include "app/previews/preview_request.hpp"

namespace app::previews {

struct PreviewState;

// Freeing a preview's pixels on the UI thread can stall a frame on a busy
// machine: the megabytes belong to the allocator arena of the low-priority
// thread that made them, whose lock that thread may hold while it waits for a
// processor, or go back to the kernel with a flush of every core's page
// tables. A thread of their own frees them instead.

// Opens the channel of spent pixels and starts the detached thread that frees
// them; it ends once `previews`, holding the sending end, is gone.
void start_pixel_disposal(PreviewState& previews);

// Hands the pixels of a reply the intake is done with to that thread; frees
// them here only when it does not run.
void dispose_reply(PreviewState& previews, PreviewReply&& reply);

}  // namespace app::previews
