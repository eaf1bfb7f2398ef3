#include "app/recovery_ui/recovery_jobs.hpp"

#include <functional>
#include <thread>
#include <utility>

#include "recovery/commit.hpp"
#include "recovery/listing.hpp"

namespace app::recovery_ui {

namespace {

// An exception leaving a job drops what the job held, its sending end
// included, which the UI sees as a worker that stopped without replying.
void run_detached(std::move_only_function<void()> work) {
    std::thread([work = std::move(work)]() mutable {
        try {
            work();
        } catch (...) {
        }
    }).detach();
}

}  // namespace

base::Receiver<RecoveryWriteReply> start_write_job(RecoveryWriteInput input,
                                                   std::shared_ptr<platform::RepaintScheduler> repaint) {
    auto [sender, receiver] = base::channel<RecoveryWriteReply>();
    run_detached([sender = std::move(sender), input = std::move(input), repaint = std::move(repaint)] {
        auto entry = recovery::commit_snapshot(*input.session, input.story, input.images, input.original_path,
                                               input.revision);
        // A discard job may have taken the reply's place as the listener; nobody listening is fine.
        static_cast<void>(sender.try_send(std::move(entry)));
        repaint->request_now();
    });
    return std::move(receiver);
}

base::Receiver<RecoveryScanReply> start_scan_job(std::filesystem::path root,
                                                 std::shared_ptr<platform::RepaintScheduler> repaint) {
    auto [sender, receiver] = base::channel<RecoveryScanReply>();
    run_detached([sender = std::move(sender), root = std::move(root), repaint = std::move(repaint)] {
        static_cast<void>(sender.try_send(recovery::list_recoveries(root)));
        repaint->request_now();
    });
    return std::move(receiver);
}

void start_discard_job(std::shared_ptr<recovery::RecoverySession> session,
                       std::optional<base::Receiver<RecoveryWriteReply>> write_in_flight) {
    run_detached([session = std::move(session), write_in_flight = std::move(write_in_flight)]() mutable {
        // A copy still being written must land before it is removed.
        if (write_in_flight) static_cast<void>(write_in_flight->recv());
        static_cast<void>(recovery::discard_current(*session));
        session.reset();
    });
}

void start_clear_job(recovery::RecoveryEntry entry) {
    run_detached([entry = std::move(entry)] { static_cast<void>(recovery::discard_recovery(entry)); });
}

}  // namespace app::recovery_ui
