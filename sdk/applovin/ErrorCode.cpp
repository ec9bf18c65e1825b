/*
 * Translates between error codes, their names and their messages through one constant table
 * searched from the top. The simulator reports failures by name; the ad formats turn that name
 * into a code with errorCodeNamed and build the handlers' ErrorInfo from it. registerErrorNames
 * gives the simulator the same names, split into load and display errors by isDisplayError.
 */
#include "sdk/applovin/ErrorCode.h"

#include <array>

#include "sdk/sim/Network.h"
namespace sdk::applovin {
namespace {

struct Entry {
    ErrorCode code;
    std::string_view name;
    std::string_view message;
};

constexpr std::array kCodes{
    Entry{ErrorCode::Unspecified, "Unspecified", "unspecified error"},
    Entry{ErrorCode::NoFill, "NoFill", "no ad to show"},
    Entry{ErrorCode::AdLoadFailed, "AdLoadFailed", "the ad failed to load"},
    Entry{ErrorCode::AdDisplayFailed, "AdDisplayFailed", "the ad failed to display"},
    Entry{ErrorCode::NetworkError, "NetworkError", "the network request failed"},
    Entry{ErrorCode::NetworkTimeout, "NetworkTimeout", "the network request timed out"},
    Entry{ErrorCode::NoNetwork, "NoNetwork", "no internet connection"},
    Entry{ErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing",
          "another full-screen ad is showing"},
    Entry{ErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady", "no ad is ready to show"},
    Entry{ErrorCode::NoActivity, "NoActivity", "no activity to show the ad in"},
    Entry{ErrorCode::DontKeepActivitiesEnabled, "DontKeepActivitiesEnabled",
          "the device destroys activities as soon as they are left"},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// code has no row.
const Entry* find(ErrorCode code) {
    for (const auto& e : kCodes)
        if (e.code == code) return &e;
    return nullptr;
}

}  // namespace

std::string name(ErrorCode code) {
    if (const Entry* e = find(code)) return std::string(e->name);
    // A code without a row still gives readable text: a value of -7 becomes "-7", while 204 has a
    // row and becomes "NoFill".
    return std::to_string(static_cast<int>(code));
}

std::optional<ErrorCode> errorCodeNamed(std::string_view name) {
    for (const auto& e : kCodes)
        if (e.name == name) return e.code;
    return std::nullopt;
}

bool isDisplayError(ErrorCode code) {
    return code == ErrorCode::AdDisplayFailed || code == ErrorCode::FullscreenAdAlreadyShowing ||
           code == ErrorCode::FullscreenAdNotReady;
}

ErrorInfo ErrorInfo::of(ErrorCode code) {
    const Entry* e = find(code);
    // A code without a row keeps its number in the message, so -7 reads "error -7".
    return ErrorInfo{code, e ? std::string(e->message) : "error " + name(code)};
}

void registerErrorNames() {
    sim::setErrorNames(sim::Network::AppLovin,
                       {[](std::string_view error) {
                            const auto code = errorCodeNamed(error);
                            // A known name passes exactly one of the two tests: "NoFill" this one,
                            // "AdDisplayFailed" the next. A name absent from the table passes
                            // neither.
                            return code && !isDisplayError(*code);
                        },
                        [](sim::Format, std::string_view error) {
                            const auto code = errorCodeNamed(error);
                            return code && isDisplayError(*code);
                        },
                        name(ErrorCode::NoNetwork), name(ErrorCode::FullscreenAdAlreadyShowing),
                        name(ErrorCode::NoFill)});
}

}  // namespace sdk::applovin
