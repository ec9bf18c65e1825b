/*
 * Holds the names and messages of the initialisation, load and show errors in three constant
 * tables, each searched from the top. Going from a value to its text uses entry, which always
 * returns a row; going from a name to a value uses named, which may find nothing and leaves the
 * fallback to the caller. registerErrorNames passes the load and show lookups to the simulator, so
 * it accepts the same names that the ad calls can translate back.
 */
#include "sdk/orvia/Errors.h"

#include <array>

#include "sdk/sim/Network.h"
namespace sdk::orvia {
namespace {

// One row type for the three enums; the type parameter stops a row of one enum from being put in
// another's table.
template <class E>
struct Entry {
    E value;
    std::string_view name;
    std::string_view message;
};

constexpr std::array kInitErrors{
    Entry<InitializationError>{InitializationError::UNKNOWN, "UNKNOWN", "unknown error"},
    Entry<InitializationError>{InitializationError::INTERNAL_ERROR, "INTERNAL_ERROR",
                               "could not reach the ad service"},
    Entry<InitializationError>{InitializationError::INVALID_ARGUMENT, "INVALID_ARGUMENT",
                               "the game identifier is empty"},
    Entry<InitializationError>{InitializationError::AD_BLOCKER_DETECTED, "AD_BLOCKER_DETECTED",
                               "an ad blocker is active"},
};

// UNKNOWN has to stay last, because entry falls back to the last row for a value that has none.
constexpr std::array kLoadErrors{
    Entry<LoadError>{LoadError::INITIALIZE_FAILED, "INITIALIZE_FAILED",
                     "the SDK is not initialised"},
    Entry<LoadError>{LoadError::INTERNAL_ERROR, "INTERNAL_ERROR", "internal error"},
    Entry<LoadError>{LoadError::INVALID_ARGUMENT, "INVALID_ARGUMENT", "invalid placement"},
    Entry<LoadError>{LoadError::NO_FILL, "NO_FILL", "no ad to show"},
    Entry<LoadError>{LoadError::TIMEOUT, "TIMEOUT", "the request timed out"},
    Entry<LoadError>{LoadError::UNKNOWN, "UNKNOWN", "unknown error"},
};

// As with the loads, the last row is the fallback. INTERNAL_ERROR, INVALID_ARGUMENT and UNKNOWN
// occur in both tables, so a name means little without knowing whether a load or a show failed.
constexpr std::array kShowErrors{
    Entry<ShowError>{ShowError::NOT_INITIALIZED, "NOT_INITIALIZED", "the SDK is not initialised"},
    Entry<ShowError>{ShowError::NOT_READY, "NOT_READY", "the placement is not ready"},
    Entry<ShowError>{ShowError::VIDEO_PLAYER_ERROR, "VIDEO_PLAYER_ERROR",
                     "the video failed to play"},
    Entry<ShowError>{ShowError::INVALID_ARGUMENT, "INVALID_ARGUMENT", "invalid placement"},
    Entry<ShowError>{ShowError::NO_CONNECTION, "NO_CONNECTION", "no internet connection"},
    Entry<ShowError>{ShowError::ALREADY_SHOWING, "ALREADY_SHOWING", "another ad is showing"},
    Entry<ShowError>{ShowError::INTERNAL_ERROR, "INTERNAL_ERROR", "internal error"},
    Entry<ShowError>{ShowError::UNKNOWN, "UNKNOWN", "unknown error"},
};

// Returns a reference into the table passed in. The tables here are constants with static
// lifetime, so the views that name and message take from a row stay valid.
template <class E, std::size_t N>
const Entry<E>& entry(const std::array<Entry<E>, N>& table, E value) {
    for (const auto& e : table)
        if (e.value == value) return e;
    return table.back();
}

// The match is exact and case-sensitive: "NO_FILL" in the load table gives LoadError::NO_FILL,
// while "no_fill" gives nullopt.
template <class E, std::size_t N>
std::optional<E> named(const std::array<Entry<E>, N>& table, std::string_view name) {
    for (const auto& e : table)
        if (e.name == name) return e.value;
    return std::nullopt;
}

}  // namespace

std::string_view name(InitializationError error) {
    return entry(kInitErrors, error).name;
}
std::string_view name(LoadError error) {
    return entry(kLoadErrors, error).name;
}
std::string_view name(ShowError error) {
    return entry(kShowErrors, error).name;
}
std::string_view message(InitializationError error) {
    return entry(kInitErrors, error).message;
}
std::string_view message(LoadError error) {
    return entry(kLoadErrors, error).message;
}
std::string_view message(ShowError error) {
    return entry(kShowErrors, error).message;
}

std::optional<LoadError> loadErrorNamed(std::string_view name) {
    return named(kLoadErrors, name);
}
// Searches the show table alone, so "NO_CONNECTION" is found here but not by loadErrorNamed, and
// "TIMEOUT" the other way round.
std::optional<ShowError> showErrorNamed(std::string_view name) {
    return named(kShowErrors, name);
}

// The two tests overlap for names found in both tables: "INTERNAL_ERROR" passes as a load error
// and as a show error. The format is ignored, so every format accepts the same show errors.
void registerErrorNames() {
    sim::setErrorNames(
        sim::Network::Orvia,
        {[](std::string_view error) { return loadErrorNamed(error).has_value(); },
         [](sim::Format, std::string_view error) { return showErrorNamed(error).has_value(); },
         // A load that cannot reach the service runs out of time: Orvia's loads have no
         // connection error of their own.
         std::string(name(LoadError::TIMEOUT)), std::string(name(ShowError::ALREADY_SHOWING)),
         std::string(name(LoadError::NO_FILL))});
}

}  // namespace sdk::orvia
