#include "app/SaveNotice.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene_io/Strings.h"

void SaveNotice::saveEnded(bool saved) {
    until_ = saved ? 0 : engine_.time().unscaledTime() + kSeconds;
    if (!saved) text_ = engine::strings(engine_).text("save.failed", kText);
}

void SaveNotice::paint(engine::gl::Painter& painter) const {
    if (engine_.time().unscaledTime() >= until_) return;
    // A strip across the upper middle, under the menu's Play button and between the park's
    // pause button and wallet: clear of every control and of the banners at the bottom.
    const float w = painter.width(), h = painter.height();
    const float size = std::max(14.0f, std::min(w, h) * 0.04f);
    const engine::Rect strip{w * 0.2f, h * 0.13f, w * 0.6f, size * 2.2f};
    painter.fillRect(strip, kColour);
    painter.text(strip, text_, {1, 1, 1, 1}, static_cast<int>(size));
}
