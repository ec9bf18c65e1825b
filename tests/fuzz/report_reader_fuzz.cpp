#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/AdReport.h"

// Any input prints a table, or one line and nothing else; every line of either is whole and
// holds no control character.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ostringstream out, err;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int status = printAdReportText(text, "fuzz.json", out, err);
    const std::string printed = out.str(), error = err.str();
    if (status == 0 ? !error.empty()
                    : (status != 2 || !printed.empty() || error.empty() ||
                       error.find('\n') != error.size() - 1))
        std::abort();
    for (const char c : printed + error)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
    return 0;
}
