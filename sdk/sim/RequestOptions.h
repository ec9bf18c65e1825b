#pragma once

#include <string>

namespace sdk::sim {

// What an app tells a network about the ads it may serve, as each SDK's request configuration
// carries it: treat the user as a child, the highest content rating allowed ("" for any), and
// no ads personalised from the user's data.
struct RequestOptions {
    bool childDirected = false;
    std::string maxContentRating;
    bool nonPersonalised = false;
    // A US state's opt-out of sale and sharing: the network processes the request's data only
    // as a service provider.
    bool restrictedProcessing = false;

    bool operator==(const RequestOptions&) const = default;
};

}  // namespace sdk::sim
