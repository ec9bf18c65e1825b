#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::applovin {

enum class ErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    NoActivity = -5601,
    DontKeepActivitiesEnabled = -5602,
};

// The code's name, or its number for a code outside the list above.
std::string name(ErrorCode code);
std::optional<ErrorCode> errorCodeNamed(std::string_view name);
// Codes a show reports through the display-failed event rather than a load.
bool isDisplayError(ErrorCode code);

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;

    static ErrorInfo of(ErrorCode code);
};

// What the SDK tells about a loaded or shown ad.
struct AdInfo {
    std::string adUnitId;
    double revenue = 0;  // in US dollars
    // Which showing of a full-screen ad an event is about, numbered from 1; 0 for events of no
    // showing. An event the network delivers twice carries the same number.
    std::uint64_t showing = 0;
};

// Tells the simulator this network's error names (sdk/registerStandIns.h calls it).
void registerErrorNames();

}  // namespace sdk::applovin
