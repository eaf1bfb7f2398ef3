/*
 * Picks the image bytes out of whichever work alternative is held; TextWork, which has no bytes
 * member, gives null.
 */
#include "app/previews/preview_request.hpp"

namespace app::previews {

::story_file::ImageBytes work_bytes(const PreviewWork& work) {
    return std::visit(
        [](const auto& kind) -> ::story_file::ImageBytes {
            if constexpr (requires { kind.bytes; })
                return kind.bytes;
            else
                return nullptr;
        },
        work);
}

}  // namespace app::previews
