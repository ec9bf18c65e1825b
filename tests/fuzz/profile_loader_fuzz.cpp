#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdk/sim/Profile.h"

// Any profile text reads, or is refused with one short line with every control byte escaped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        sdk::sim::Profile::parse(std::string(reinterpret_cast<const char*>(data), size),
                                 "fuzz.json");
    } catch (const sdk::sim::ProfileError& error) {
        const std::string_view line = error.what();
        if (line.size() > 2000) std::abort();
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    }
    return 0;
}
