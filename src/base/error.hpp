#pragma once

#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace base {

// A failure as the user reads it: a chain of sentences, outermost first
// ("Could not open the story", "Story manifest is too large").
class Error {
public:
    Error() = default;
    explicit Error(std::string sentence) { chain_.push_back(std::move(sentence)); }

    // Wraps this error in an outer sentence naming the failed step.
    [[nodiscard]] Error context(std::string outer) const& {
        Error wrapped;
        wrapped.chain_.reserve(chain_.size() + 1);
        wrapped.chain_.push_back(std::move(outer));
        wrapped.chain_.insert(wrapped.chain_.end(), chain_.begin(), chain_.end());
        return wrapped;
    }
    [[nodiscard]] Error context(std::string outer) && {
        chain_.insert(chain_.begin(), std::move(outer));
        return std::move(*this);
    }

    // The whole chain joined with ": ", as the error window shows it.
    [[nodiscard]] std::string message() const {
        std::string joined;
        for (std::size_t i = 0; i < chain_.size(); ++i) {
            if (i != 0) joined += ": ";
            joined += chain_[i];
        }
        return joined;
    }

    // The outermost sentence, as status texts show it.
    [[nodiscard]] const std::string& headline() const {
        static const std::string empty;
        return chain_.empty() ? empty : chain_.front();
    }

    [[nodiscard]] const std::vector<std::string>& chain() const { return chain_; }

    friend bool operator==(const Error&, const Error&) = default;

private:
    std::vector<std::string> chain_;
};

template <typename T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> fail(std::string sentence) {
    return std::unexpected<Error>(Error(std::move(sentence)));
}

}  // namespace base
