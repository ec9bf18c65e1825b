/*
 * Offers two fade operations to scene controls; both have empty bodies.
 */
#include "game/shell/CameraFade.h"

#include "engine/scene_io/Registry.h"

using game::CameraFade;

void CameraFade::describe(engine::TypeBuilder<CameraFade>& t) {
    t.op("FadeIn", &CameraFade::FadeIn);
    t.op("FadeOut", &CameraFade::FadeOut);
}
