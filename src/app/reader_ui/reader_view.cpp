#include "app/reader_ui/reader_view.hpp"

#include <imgui.h>

namespace app::reader_ui {

void reader_top_bar(bool& close, const model::Chapter& chapter, ReaderState&) {
    ImGui::TextUnformatted(chapter.name.c_str());
    ImGui::SameLine();
    if (ImGui::Button("Back to inkvale")) close = true;
}

void reader_view(ReaderState&, const model::Chapter&, const ::story_file::ImageStore&, previews::PreviewState&,
                 std::uint64_t, platform::GuiContext&, bool&) {}

}  // namespace app::reader_ui
