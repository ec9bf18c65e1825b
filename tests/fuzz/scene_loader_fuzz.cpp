#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/scene_io/SceneLoader.h"

// Any input loads or yields one line, and a failed load leaves no object behind. A scene that
// loads runs a frame, so its hooks meet whatever values the input gave its fields.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine e;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto error = engine::loadSceneText(e, text, "fuzz.json")) {
        if (error->find('\n') != std::string::npos || !e.objects().empty()) std::abort();
        return 0;
    }
    e.step(1.0 / 60);
    return 0;
}
