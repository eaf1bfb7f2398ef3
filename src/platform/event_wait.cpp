/*
 * Waits on GLib's default main context and GLFW's X11 socket in one poll by running GLib's
 * prepare, query, poll, check and dispatch steps by hand, with the X socket added as one extra
 * descriptor. The context is held for the whole call and released at its end.
 */
#include "platform/event_wait.hpp"

// X11 and GLib macros stay inside this file.
#include "platform/glfw.hpp"
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace platform {

void wait_for_events(std::optional<std::chrono::milliseconds> timeout) {
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context)) {
        // Only the UI thread iterates GLib's default context (GTK's dialogs included).
        std::fputs("The GLib main context is owned by another thread\n", stderr);
        std::abort();
    }

    gint max_priority = 0;
    g_main_context_prepare(context, &max_priority);
    std::vector<GPollFD> fds(8);
    gint glib_timeout = -1;
    // Queries with one slot held back for the X socket; when GLib needs more, the array grows to
    // its count plus one and is queried again. With 8 slots and 3 needed, it shrinks to 4 and the
    // X socket takes index 3.
    for (;;) {
        const gint needed = g_main_context_query(context, max_priority, &glib_timeout, fds.data(),
                                                 static_cast<gint>(fds.size() - 1));
        if (static_cast<std::size_t>(needed) < fds.size()) {
            fds.resize(static_cast<std::size_t>(needed) + 1);
            break;
        }
        fds.resize(static_cast<std::size_t>(needed) + 1);
    }

    Display* display = glfwGetX11Display();
    GPollFD& x_fd = fds.back();
    x_fd = GPollFD{ConnectionNumber(display), G_IO_IN, 0};

    // -1 waits without limit; the caller's timeout is clamped to 0..INT_MAX, and the sooner of it
    // and GLib's own timeout wins.
    gint wait_ms = -1;
    if (timeout) {
        wait_ms = static_cast<gint>(std::clamp<std::chrono::milliseconds::rep>(
            timeout->count(), 0, std::numeric_limits<gint>::max()));
    }
    if (glib_timeout >= 0) wait_ms = wait_ms < 0 ? glib_timeout : std::min(wait_ms, glib_timeout);
    // Events Xlib has already read from the socket would not wake the poll.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) wait_ms = 0;

    g_poll(fds.data(), static_cast<guint>(fds.size()), wait_ms);

    // GLib checks only its own descriptors, not the X slot at the end.
    if (g_main_context_check(context, max_priority, fds.data(), static_cast<gint>(fds.size() - 1))) {
        g_main_context_dispatch(context);
    }
    g_main_context_release(context);
}

void wake_event_wait() { g_main_context_wakeup(nullptr); }

}  // namespace platform
