#pragma once

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/app_driver.hpp"
#include "app/app_state.hpp"
#include "app/recovery_ui/recovery_schedule.hpp"
#include "model/new_story.hpp"
#include "recovery/recovery_fixture.hpp"
#include "support/temp_dir.hpp"

namespace recovery_ui_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A plain state on a fake clock with its recovery folder in a fresh temporary
// folder. Frames run only the recovery steps of the frame update; the jobs
// are real threads, waited for in real time.
class RecoveryFixture : public ::testing::Test {
protected:
    RecoveryFixture() : environment_({"LOCALAPPDATA", "XDG_DATA_HOME", "HOME", "USERPROFILE"}) {
        environment_.set("LOCALAPPDATA", temp_.path().string());
        state_ = driver_.plain_state();
        state_->story = model::new_story("Night shift", 800, 6400);
        state_->start_screen = false;
        state_->recovery_due = driver_.time->monotonic;
    }

    [[nodiscard]] fs::path root() const { return temp_.path() / "Inkvale" / "recovery"; }

    void frame(std::chrono::nanoseconds step = 16ms) {
        static_cast<void>(driver_.gui.repaint->take_due(platform::MonotonicTime::max()));
        driver_.time->advance(step);
        driver_.harness.run_frame([&] {
            app::recovery_ui::poll_recovery_replies(*state_, driver_.gui);
            app::recovery_ui::schedule_recovery_write(*state_, driver_.gui);
        });
    }

    void edit() {
        state_->dirty = true;
        ++state_->edit_generation;
    }

    // Frames without moving the fake clock until `done`, giving the workers real time.
    void frames_until(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(5ms);
            frame(0ms);
        }
        ASSERT_TRUE(done());
    }
    void finish_write() {
        frames_until([&] { return !state_->recovery_write; });
    }
    void finish_scan() {
        frames_until([&] { return !state_->recovery_scan; });
    }

    // The session folders in the recovery root.
    [[nodiscard]] std::vector<fs::path> sessions() const {
        std::vector<fs::path> found;
        if (!fs::exists(root())) return found;
        for (const auto& entry : fs::directory_iterator(root())) {
            if (entry.path().filename().string().starts_with("session-")) found.push_back(entry.path());
        }
        return found;
    }

    // Waits until no holder keeps the session's "owner.lock" locked: every job
    // that held the session has finished.
    static void wait_until_released(const fs::path& session) {
        const int fd = ::open((session / "owner.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        bool released = false;
        for (int i = 0; i < 2000 && !released; ++i) {
            released = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (!released) std::this_thread::sleep_for(5ms);
        }
        ::close(fd);
        ASSERT_TRUE(released);
    }

    test_support::TempDir temp_;
    recovery_test::EnvironmentGuard environment_;
    test_support::AppDriver driver_;
    std::unique_ptr<app::AppState> state_;
};

}  // namespace recovery_ui_test
