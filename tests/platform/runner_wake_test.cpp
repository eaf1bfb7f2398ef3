// The window loop sleeps while nothing happens; a worker's repaint request
// must wake it. Run in a forked child on a private Xvfb, so that GTK and
// Mesa stay out of the test process.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/channel.hpp"
#include "platform/display_child.hpp"
#include "platform/runner.hpp"

namespace {

using namespace std::chrono_literals;

// Child exit codes.
constexpr int woke_and_closed = 0;
constexpr int window_failed = 2;
constexpr int closed_without_reply = 3;

// Starts a worker after the first frame. The worker waits until the loop has
// drawn its owed frames and sleeps without any deadline, then replies and
// asks for a frame, as background jobs do. The reply closes the window.
class WakeApplication final : public platform::ApplicationHooks {
public:
    explicit WakeApplication(bool& replied) : replied_(replied) {}
    void update_frame(platform::GuiContext& gui, const platform::FrameInfo&) override {
        if (!worker_.joinable()) {
            auto [sender, receiver] = base::channel<int>();
            replies_.emplace(std::move(receiver));
            worker_ = std::thread([sender = std::move(sender), repaint = gui.repaint] {
                std::this_thread::sleep_for(300ms);
                static_cast<void>(sender.try_send(42));
                repaint->request_now();
            });
        }
        if (auto reply = replies_->try_recv(); reply && *reply == 42) {
            replied_ = true;
            gui.close_window = true;
        }
    }
    void shutdown(bool) override { worker_.join(); }

private:
    bool& replied_;  // outlives the application, which the runner destroys
    std::thread worker_;
    std::optional<base::Receiver<int>> replies_;
};

int run_child(const std::string& display) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    platform::WindowOptions options{"Inkvale wake test", "Inkvale", 640, 480, 320, 240, {}};
    bool replied = false;
    const auto ran = platform::run_window(options, platform::Clocks::system(), [&](platform::GuiContext&) {
        return std::make_unique<WakeApplication>(replied);
    });
    if (!ran) return window_failed;
    return replied ? woke_and_closed : closed_without_reply;
}

TEST(RunnerWake, AWorkersRepaintRequestWakesTheIdleLoop) {
    std::optional<int> exit_code;
    // Without the wake the loop sleeps for ever; give up long before that.
    test_support::run_on_private_display(run_child, 60s, exit_code);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(exit_code) << "the loop slept through the worker's repaint request";
    EXPECT_EQ(*exit_code, woke_and_closed);
}

}  // namespace
