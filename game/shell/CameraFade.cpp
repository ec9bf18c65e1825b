#include "game/shell/CameraFade.h"

#include "engine/scene_io/Registry.h"

using game::CameraFade;

XP_COMPONENT(CameraFade, t) {
    t.op("FadeIn", &CameraFade::FadeIn);
    t.op("FadeOut", &CameraFade::FadeOut);
}
