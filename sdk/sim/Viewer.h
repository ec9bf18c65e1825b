#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdk::sim {

// How the simulated viewer treats a full-screen ad: watch it to the end, skip it as soon as
// skipping is offered, close it `closeAfter` seconds after it appeared, or click it at once and
// then watch it to the end.
struct Viewer {
    enum class Action { Watch, Skip, Close, Click };

    Action action = Action::Watch;
    double closeAfter = 0;

    // "watch", "skip", "click" or "close S" as separate words; throws std::invalid_argument
    // with the reason.
    static Viewer parse(const std::vector<std::string>& words);
    static Viewer parse(std::string_view text);  // the same, as one line of words

    bool operator==(const Viewer&) const = default;
};

}  // namespace sdk::sim
