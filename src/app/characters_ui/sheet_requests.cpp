#include "app/characters_ui/sheet_requests.hpp"

#include "app/app_state.hpp"

namespace app::characters_ui {

void run_sheet_request(AppState& state, std::uint64_t character_id, const SheetRequest& request) {
    static_cast<void>(state);
    static_cast<void>(character_id);
    static_cast<void>(request);
}

}  // namespace app::characters_ui
