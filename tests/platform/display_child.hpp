#pragma once

// Window tests that run their body in a forked child on a private Xvfb, so
// that the window system's state and leftovers stay out of the test process.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/process_support.hpp"

namespace test_support {

// Runs `body` (given the display's name) in a child and puts its exit code in
// `exit_code`; skips the test where Xvfb is missing, fails it when the child
// ends by a signal, and leaves `exit_code` empty when it ran past `limit`.
inline void run_on_private_display(const std::function<int(const std::string&)>& body, std::chrono::seconds limit,
                                   std::optional<int>& exit_code) {
    const auto xvfb = find_on_path("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display(*xvfb);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not report a display";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(body(display.name()));  // _exit: no leak report for the window system
    Child child(pid);
    const auto status = child.wait_exit(limit);
    if (!status) return;
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    exit_code = WEXITSTATUS(*status);
}

}  // namespace test_support
