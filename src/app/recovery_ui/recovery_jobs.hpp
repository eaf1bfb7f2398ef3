#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/app_state.hpp"
#include "base/channel.hpp"
#include "model/story.hpp"
#include "platform/repaint_scheduler.hpp"
#include "recovery/recovery_entry.hpp"
#include "recovery/session.hpp"
#include "story_file/image_store.hpp"

// The four recovery jobs. Each runs once on a detached thread of its own with
// owned copies of its inputs. A job that ends by an exception sends nothing,
// so its channel closes without a reply.
namespace app::recovery_ui {

// What a recovery copy is made of, copied on the UI thread.
struct RecoveryWriteInput {
    model::Story story;
    ::story_file::ImageStore images;  // only those the story uses
    std::optional<std::filesystem::path> original_path;
    std::shared_ptr<recovery::RecoverySession> session;
    std::uint64_t revision = 0;  // the edit generation the copy holds
};

// Commits the copy to the session, replies and asks for a frame.
[[nodiscard]] base::Receiver<RecoveryWriteReply> start_write_job(
    RecoveryWriteInput input, std::shared_ptr<platform::RepaintScheduler> repaint);

// Lists the copies that ended processes left in `root`, replies and asks for a frame.
[[nodiscard]] base::Receiver<RecoveryScanReply> start_scan_job(std::filesystem::path root,
                                                               std::shared_ptr<platform::RepaintScheduler> repaint);

// Waits for the write in flight to finish, then removes the session's copy
// and lets go of the session; the last holder releases its "owner.lock".
void start_discard_job(std::shared_ptr<recovery::RecoverySession> session,
                       std::optional<base::Receiver<RecoveryWriteReply>> write_in_flight);

// Removes a listed copy unless its session has moved on to another one.
void start_clear_job(recovery::RecoveryEntry entry);

}  // namespace app::recovery_ui
