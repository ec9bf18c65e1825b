/*
 * Turns the words of a scenario's ad commands into typed values, then carries them out against a
 * Simulator. Each parse checks the number of words before the shared helpers index into them, and
 * reports bad input by throwing std::invalid_argument with a message fit to show the scenario's
 * writer. Parsing touches no simulator. Queuing outcomes changes one, while the two checks only
 * read it and return a text when the expectation fails, so a failed expectation is a result and
 * not an exception.
 */
#include "sdk/sim/ScenarioCommands.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace sdk::sim {
namespace {

// Reads args[0] and args[1] unchecked, so callers must have counted the words first. The last test
// refuses a pair of known words that do not go together, which lets callers rely on the network
// offering the format.
std::pair<Network, Format> networkAndFormat(const std::vector<std::string>& args) {
    const auto network = networkNamed(args[0]);
    if (!network)
        throw std::invalid_argument("unknown network " + engine::quoteInput(args[0]) +
                                    " (admob, applovin, orvia)");
    const auto format = formatNamed(args[1]);
    if (!format)
        throw std::invalid_argument("unknown format " + engine::quoteInput(args[1]) +
                                    " (banner, interstitial, rewarded, appopen)");
    if (!offers(*network, *format))
        throw std::invalid_argument(args[0] + " has no " + args[1] + " ads");
    return {*network, *format};
}

// "x3" gives 3. Since kAlways is 0, the range check also keeps "x0" from being taken for the
// standing outcome.
int timesOf(const std::string& word) {
    if (word == "always") return Simulator::kAlways;
    const std::string bad =
        "expected xN (N from 1 to 1000) or always, found " + engine::quoteInput(word);
    if (word.size() < 2 || word[0] != 'x') throw std::invalid_argument(bad);
    std::size_t used = 0;
    int times = 0;
    try {
        // stoi throws one type for text without a number and another for one too large for an int;
        // both become the same usage message.
        times = std::stoi(word.substr(1), &used);
    } catch (const std::exception&) {
        throw std::invalid_argument(bad);
    }
    // stoi stops at the first character it can't use, so "x5a" reads 5 with one character used out
    // of two and is refused here.
    if (used != word.size() - 1 || times < 1 || times > 1000) throw std::invalid_argument(bad);
    return times;
}

std::string describe(Network network, Format format) {
    return std::string(name(network)) + " " + std::string(name(format));
}

}  // namespace

QueueOutcomes QueueOutcomes::parse(const std::vector<std::string>& args) {
    if (args.size() < 3 || args.size() > 4)
        throw std::invalid_argument("expected ads NETWORK FORMAT OUTCOME [xN|always]");
    const auto [network, format] = networkAndFormat(args);
    // Without a fourth word the outcome is queued once.
    return QueueOutcomes{network, format, Outcome::parse(network, format, args[2]),
                         args.size() == 4 ? timesOf(args[3]) : 1};
}

void QueueOutcomes::apply(Simulator& sim) const {
    sim.queue(network, format, outcome, times);
}

ExpectAd ExpectAd::parse(const std::vector<std::string>& args) {
    if (args.size() != 3 || (args[2] != "shown" && args[2] != "hidden"))
        throw std::invalid_argument("expected expect-ad NETWORK FORMAT shown|hidden");
    const auto [network, format] = networkAndFormat(args);
    return ExpectAd{network, format, args[2] == "shown"};
}

std::optional<std::string> ExpectAd::check(const Simulator& sim) const {
    // Both sides are booleans, so one comparison serves "shown" and "hidden"; the message below
    // then names the opposite of what was expected.
    if (sim.overlay().shows(network, format) == shown) return std::nullopt;
    return "expected " + describe(network, format) +
           (shown ? " shown, found hidden" : " hidden, found shown");
}

ExpectRequest ExpectRequest::parse(const std::vector<std::string>& args) {
    const char* usage =
        "expected expect-request NETWORK FORMAT child-directed|max-rating=RATING|non-personalised|"
        "personalised|restricted-processing|untagged|none";
    if (args.size() != 3) throw std::invalid_argument(usage);
    const std::string& option = args[2];
    // "max-rating=" is 11 characters long, so a longer word is needed for it to carry a rating.
    // The rating's own text is not checked.
    const bool known = option == "child-directed" || option == "non-personalised" ||
                       option == "personalised" || option == "restricted-processing" ||
                       option == "untagged" || option == "none" ||
                       (option.starts_with("max-rating=") && option.size() > 11);
    if (!known) throw std::invalid_argument(usage);
    const auto [network, format] = networkAndFormat(args);
    return ExpectRequest{network, format, option};
}

std::optional<std::string> ExpectRequest::check(const Simulator& sim) const {
    const std::string expected =
        "expected " + describe(network, format) + " request " + option + ", found ";
    const std::optional<RequestOptions> latest = sim.latestRequest(network, format);
    // "none" is settled first because it is the one option that holds when there was no request;
    // the tests below read *latest.
    if (option == "none")
        return latest ? std::optional(expected + "a request " + sdk::sim::describe(*latest))
                      : std::nullopt;
    if (!latest) return expected + "no request";
    // "personalised" looks at one flag, so a child-directed request can meet it too, while
    // "untagged" needs all fields at their defaults. For a rating the whole word is rebuilt and
    // compared: a request rated G gives "max-rating=G", which "max-rating=PG" does not match.
    const bool holds = option == "child-directed"          ? latest->childDirected
                       : option == "non-personalised"      ? latest->nonPersonalised
                       : option == "personalised"          ? !latest->nonPersonalised
                       : option == "restricted-processing" ? latest->restrictedProcessing
                       : option == "untagged"              ? *latest == RequestOptions{}
                                              : "max-rating=" + latest->maxContentRating == option;
    if (holds) return std::nullopt;
    return expected + sdk::sim::describe(*latest);
}

std::string describe(const RequestOptions& options) {
    std::string words;
    // Puts a space before each word but the first, so the result has none at either end.
    auto add = [&words](const std::string& word) { words += (words.empty() ? "" : " ") + word; };
    if (options.childDirected) add("child-directed");
    if (!options.maxContentRating.empty()) add("max-rating=" + options.maxContentRating);
    if (options.nonPersonalised) add("non-personalised");
    if (options.restrictedProcessing) add("restricted-processing");
    return words.empty() ? "untagged" : words;
}

}  // namespace sdk::sim
