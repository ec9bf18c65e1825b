#pragma once

#include <optional>
#include <string_view>

namespace sdk::orvia {

enum class InitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };

enum class LoadError {
    INITIALIZE_FAILED,
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
    NO_FILL,
    TIMEOUT,
    UNKNOWN
};

enum class ShowError {
    NOT_INITIALIZED,
    NOT_READY,
    VIDEO_PLAYER_ERROR,
    INVALID_ARGUMENT,
    NO_CONNECTION,
    ALREADY_SHOWING,
    INTERNAL_ERROR,
    UNKNOWN,
};

// Value names as they appear in log lines ("NO_FILL"), and the SDK's message for each.
std::string_view name(InitializationError error);
std::string_view name(LoadError error);
std::string_view name(ShowError error);
std::string_view message(InitializationError error);
std::string_view message(LoadError error);
std::string_view message(ShowError error);

std::optional<LoadError> loadErrorNamed(std::string_view name);
std::optional<ShowError> showErrorNamed(std::string_view name);

// Tells the simulator this network's error names (sdk/registerStandIns.h calls it).
void registerErrorNames();

}  // namespace sdk::orvia
