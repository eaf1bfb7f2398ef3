#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "app/healing_ui/healing_replies.hpp"
#include "base/channel.hpp"
#include "base/error.hpp"
#include "exporter/export_types.hpp"

namespace app::story_file {

struct SaveStoryReply {
    std::filesystem::path path;
    std::uint64_t edit_generation = 0;   // when the save started
    std::uint64_t story_generation = 0;  // when the save started
};

// A text for the status line.
struct NoticeReply {
    std::string text;
};

using ImageReady = healing_ui::ImageReady;

// The one message a job of the background slot sends back.
using BackgroundReply =
    std::variant<SaveStoryReply, exporter::ExportReply, NoticeReply, ImageReady, healing_ui::SceneColorReply>;

using BackgroundMessage = base::Result<BackgroundReply>;

// The slot for one long operation: the receiving end of the running job's
// unbounded channel. While AppState holds one, the slot is taken.
using BackgroundJob = base::Receiver<BackgroundMessage>;

}  // namespace app::story_file
