/*
 * Clears the object's UI text at each activation; without a text component nothing happens.
 */
#include "game/shell/TextHideScript.h"

#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"

using game::TextHideScript;

namespace game {

void TextHideScript::onActivate() {
    if (auto* text = object().get<engine::UiText>()) text->text.clear();
}

}  // namespace game
