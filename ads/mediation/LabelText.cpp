/*
 * Finds a label by object name and replaces its text, passing silently over missing ones.
 */
#include "ads/mediation/LabelText.h"

#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"

namespace ads {

void setLabelText(engine::Engine& engine, std::string_view name, std::string_view text) {
    engine::Object* label = engine.find(name);
    if (!label) return;
    if (auto* ui = label->get<engine::UiText>()) ui->text = text;
}

}  // namespace ads
