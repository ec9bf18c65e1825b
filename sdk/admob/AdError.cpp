/*
 * Maps AdMob error codes to names and texts, and names back to codes, through one table. A code
 * that is not listed falls back to Internal, while an unknown name gives nullopt and leaves the
 * fallback to the caller. The ad classes turn the error names their callbacks receive into an
 * AdError here, and registerErrorNames gives the simulator names from the same table, so both
 * sides agree on the spelling.
 */
#include "sdk/admob/AdError.h"

#include <array>

#include "sdk/sim/Network.h"
namespace sdk::admob {
namespace {

struct Entry {
    ErrorCode code;
    std::string_view name;
    std::string_view what;
};

// Internal must stay first, because entry() returns the front element for a code that is not
// listed. A new ErrorCode needs a row here, or it gets the name and text of Internal.
constexpr std::array kErrors{
    Entry{ErrorCode::Internal, "Internal", "something went wrong inside the SDK"},
    Entry{ErrorCode::InvalidRequest, "InvalidRequest", "the ad request was invalid"},
    Entry{ErrorCode::NoConnection, "NoConnection", "no internet connection"},
    Entry{ErrorCode::NoFill, "NoFill", "no ad to show"},
    Entry{ErrorCode::NotReady, "NotReady", "the ad is not ready to be shown"},
    Entry{ErrorCode::AlreadyShowing, "AlreadyShowing", "another full-screen ad is showing"},
    Entry{ErrorCode::ShowFailed, "ShowFailed", "the ad could not be shown"},
};

const Entry& entry(ErrorCode code) {
    for (const auto& e : kErrors)
        if (e.code == code) return e;
    return kErrors.front();
}

}  // namespace

std::string_view name(ErrorCode code) {
    return entry(code).name;
}

std::optional<ErrorCode> errorCodeNamed(std::string_view name) {
    for (const auto& e : kErrors)
        if (e.name == name) return e.code;
    return std::nullopt;
}

bool isShowError(ErrorCode code) {
    // Relies on the declaration order of ErrorCode: NotReady and everything after it count as show
    // errors, so a new load error must be declared before NotReady.
    return code >= ErrorCode::NotReady;
}

AdError AdError::of(ErrorCode code) {
    const Entry& e = entry(code);
    return AdError{code, std::string(e.name) + ": " + std::string(e.what)};
}

AdError AdError::named(std::string_view name) {
    return of(errorCodeNamed(name).value_or(ErrorCode::Internal));
}

void registerErrorNames() {
    sim::setErrorNames(sim::Network::AdMob, {[](std::string_view error) {
                                                 const auto code = errorCodeNamed(error);
                                                 return code && !isShowError(*code);
                                             },
                                             // Interstitial shows report no failure of their own.
                                             [](sim::Format format, std::string_view error) {
                                                 const auto code = errorCodeNamed(error);
                                                 // So "ShowFailed" is accepted for Rewarded but
                                                 // refused for Interstitial, and "NoFill" is refused
                                                 // for both.
                                                 return format != sim::Format::Interstitial &&
                                                        code && isShowError(*code);
                                             },
                                             std::string(name(ErrorCode::NoConnection)),
                                             std::string(name(ErrorCode::AlreadyShowing)),
                                             std::string(name(ErrorCode::NoFill))});
}

}  // namespace sdk::admob
