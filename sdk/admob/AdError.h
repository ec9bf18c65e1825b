#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk::admob {

// Why a load, show or presentation failed.
enum class ErrorCode {
    Internal,
    InvalidRequest,
    NoConnection,
    NoFill,
    // Show errors, reported by rewarded and app-open ads only.
    NotReady,
    AlreadyShowing,
    ShowFailed,
};

std::string_view name(ErrorCode code);
std::optional<ErrorCode> errorCodeNamed(std::string_view name);
bool isShowError(ErrorCode code);

struct AdError {
    ErrorCode code = ErrorCode::Internal;
    std::string message;  // the SDK's text for the failure: "<name>: <what happened>"

    static AdError of(ErrorCode code);
    static AdError named(std::string_view name);  // Internal for a name the SDK does not know
};

// Tells the simulator this network's error names (sdk/registerStandIns.h calls it).
void registerErrorNames();

}  // namespace sdk::admob
