#pragma once

// GTK can be started once per process and leaves memory behind that the leak
// checker would report, so tests that need it run their body in a forked
// child on a private display and hear back the first failure, if any.

#include <fcntl.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/process_support.hpp"

namespace test_support {

// Runs `body` in a child process with GTK started on `display`; returns the
// failure it reports, or why the child did not finish. Empty on success.
inline std::string run_with_gtk(const std::string& display, const std::function<std::string()>& body,
                                std::chrono::seconds limit = std::chrono::seconds(90)) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        gtk_disable_setlocale();
        const std::string failure = gtk_init_check(nullptr, nullptr) ? body() : "GTK could not start";
        const ssize_t written = write(fds[1], failure.data(), failure.size());
        _exit(written >= 0 && failure.empty() ? 0 : 1);  // _exit: no leak report for GTK
    }
    close(fds[1]);
    Child child(pid);
    std::string failure;
    const auto give_up = std::chrono::steady_clock::now() + limit;
    pollfd pfd{fds[0], POLLIN, 0};
    while (std::chrono::steady_clock::now() < give_up) {
        if (poll(&pfd, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        failure.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    const auto status = child.wait_exit(std::chrono::seconds(5));
    if (!status) {
        child.terminate();
        return failure.empty() ? "the child did not finish in time" : failure;
    }
    if (failure.empty() && !(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)) return "the child failed";
    return failure;
}

// Serves GTK's events, as the window loop does, until the child has ended.
inline std::optional<int> serve_gtk_until_exit(Child& child, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!child.poll_exit() && std::chrono::steady_clock::now() < give_up) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        usleep(2000);
    }
    return child.poll_exit();
}

}  // namespace test_support
