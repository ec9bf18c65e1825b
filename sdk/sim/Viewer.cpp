/*
 * Turns a viewer's action words into a Viewer, throwing std::invalid_argument with the reason when
 * they don't fit. The text overload only splits on whitespace and hands the words on, so both
 * overloads apply the same checks.
 */
#include "sdk/sim/Viewer.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"

namespace sdk::sim {

Viewer Viewer::parse(const std::vector<std::string>& words) {
    const std::string expected = "expected watch, skip, close SECONDS or click";
    if (words.empty()) throw std::invalid_argument(expected);
    const std::string& action = words.front();
    if (action == "close") {
        if (words.size() != 2)
            throw std::invalid_argument("close needs the seconds, as in close 2");
        std::size_t used = 0;
        // The -1 stays when stod throws, so an empty word, where used and size are both 0, is
        // still refused below.
        double seconds = -1;
        try {
            seconds = std::stod(words[1], &used);
        } catch (const std::exception&) {
        }
        // stod stops at the first character it can't use: "2s" leaves used at 1 against a size of
        // 2 and is refused. It also accepts "inf" and "nan", hence isfinite.
        if (used != words[1].size() || !std::isfinite(seconds) || seconds < 0)
            throw std::invalid_argument("close needs a number of seconds of 0 or more, found " +
                                        engine::quoteInput(words[1]));
        return Viewer{Action::Close, seconds};
    }
    if (words.size() != 1) throw std::invalid_argument(expected);
    if (action == "watch") return Viewer{Action::Watch, 0};
    if (action == "skip") return Viewer{Action::Skip, 0};
    if (action == "click") return Viewer{Action::Click, 0};
    throw std::invalid_argument(expected + ", found " + engine::quoteInput(action));
}

Viewer Viewer::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return parse(words);
}

}  // namespace sdk::sim
