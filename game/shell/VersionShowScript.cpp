/*
 * Registers the version as a described field and, on the first frame, writes it after a "V" into
 * the object's UI text, if there is one.
 */
#include "game/shell/VersionShowScript.h"

#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"

using game::VersionShowScript;

void VersionShowScript::describe(engine::TypeBuilder<VersionShowScript>& t) {
    t.field("version", &VersionShowScript::version, "the version shown, without the \"V\"");
}

namespace game {

void VersionShowScript::onFirstFrame() {
    if (auto* text = object().get<engine::UiText>()) text->text = "V" + version;
}

}  // namespace game
