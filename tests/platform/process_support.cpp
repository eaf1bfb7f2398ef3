/*
 * Starts and reaps child processes for the window tests through posix_spawn and waitpid, and runs
 * a private Xvfb server. Child merges extra "NAME=value" entries over the inherited environment,
 * keeps the wait status once it has reaped the process so later polls return it without waiting
 * again, and kills a still-running process when destroyed. VirtualDisplay spawns Xvfb as a Child,
 * reads the display number Xvfb writes to a pipe, and terminates the server on destruction.
 */
#include "platform/process_support.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Walks PATH entry by entry and returns the first joined path that is executable; an empty entry
// joins to a bare relative name, which access checks against the working directory.
std::optional<fs::path> find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const fs::path candidate = fs::path(rest.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return std::nullopt;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env) {
    std::vector<std::string> env_strings(extra_env);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so "HOME=" does not match an extra "HOMEDIR=..."; an entry with
        // no '=' gives an empty name, which every extra entry starts with, so it is dropped
        // whenever extra_env is non-empty.
        const auto name = entry.substr(0, entry.find('=') + 1);
        bool overridden = false;
        for (const auto& extra : extra_env) overridden = overridden || extra.starts_with(name);
        if (!overridden) env_strings.push_back(entry);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const auto& e : env_strings) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    // posix_spawn takes args[0] as a path and does not search PATH; a failed spawn leaves pid_ at
    // -1, so started() is false and every other method does nothing.
    if (posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), env.data()) != 0) pid_ = -1;
}

Child::~Child() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> Child::poll_exit() {
    if (!status_ && pid_ > 0) {
        int status = 0;
        // WNOHANG returns at once; the status is kept only when this pid was actually reaped, so
        // later calls return it without calling waitpid again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    }
    return status_;
}

std::optional<int> Child::wait_exit(Clock::duration limit) {
    const auto until = Clock::now() + limit;
    while (!poll_exit() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return status_;
}

void Child::terminate() {
    if (pid_ > 0 && !poll_exit()) {
        // SIGTERM lets the process end on its own; a process still running after the 10 s wait is
        // left for the destructor's SIGKILL.
        kill(pid_, SIGTERM);
        wait_exit(std::chrono::seconds(10));
    }
}

std::optional<int> Child::kill_now() {
    if (pid_ > 0 && !poll_exit()) {
        kill(pid_, SIGKILL);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) status_ = status;
    }
    return status_;
}

VirtualDisplay::VirtualDisplay(const fs::path& xvfb) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Only the read end is close-on-exec, so Xvfb inherits the write end whose descriptor number
    // -displayfd names.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server_.emplace(std::vector<std::string>{xvfb.string(), "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                             "1600x1000x24", "-nolisten", "tcp"},
                    std::vector<std::string>{});
    // The parent's copy of the write end is closed so the read end reports end of file if Xvfb
    // exits without writing a number.
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    const auto until = Clock::now() + std::chrono::seconds(30);
    // Reads one byte at a time until a newline, end of file, a read error, a poll error or 30 s,
    // whichever comes first.
    while (Clock::now() < until && poll(&pfd, 1, 100) >= 0) {
        if (!(pfd.revents & (POLLIN | POLLHUP))) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // name_ stays empty when no digits arrived, which ProgramTest::SetUp treats as a failed start.
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_) server_->terminate();
}

}  // namespace test_support
