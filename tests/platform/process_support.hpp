#pragma once

// Child processes and a private Xvfb display for the window tests.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

std::optional<std::filesystem::path> find_on_path(const std::string& name);

// A child process, killed if the test ends while it still runs.
class Child {
public:
    // Starts argv[0] with the test's environment plus `extra_env` ("NAME=value", overriding).
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env);
    // Adopts a process made by fork().
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    [[nodiscard]] bool started() const { return pid_ > 0; }
    // The wait status once the process has ended.
    std::optional<int> poll_exit();
    std::optional<int> wait_exit(std::chrono::steady_clock::duration limit);
    void terminate();
    // Ends the process at once, as a crash would, and returns its wait status.
    std::optional<int> kill_now();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Xvfb on the first free display number, which it reports through a pipe.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& xvfb);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start.
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    std::optional<Child> server_;
    std::string name_;
};

}  // namespace test_support
