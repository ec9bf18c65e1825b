/*
 * Gives the UI components' fields their registered names and carries out button clicks. A click
 * checks its binding with the same bindingError that describe registers, finds the target object,
 * then hands the operation to runOperation; a failure comes back as a line of text. Buttons enter
 * the engine's list on activation and leave it on deactivation.
 */
#include "engine/gui/Ui.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

namespace {
// Shared so that the elements use the same four placement names.
template <class C>
void describeRect(TypeBuilder<C>& t) {
    // The type of &C::x names the base class that declares x, so float is given explicitly instead
    // of being left to deduction.
    t.template field<float>("x", &C::x);
    t.template field<float>("y", &C::y);
    t.template field<float>("width", &C::width);
    t.template field<float>("height", &C::height);
}
}  // namespace

void Canvas::describe(engine::TypeBuilder<Canvas>& t) {
    t.field("order", &Canvas::order);
}

void UiText::describe(engine::TypeBuilder<UiText>& t) {
    describeRect(t);
    t.field("text", &UiText::text);
    t.field("color", &UiText::color);
    t.field("fontSize", &UiText::fontSize);
    t.field("font", &UiText::font);
    t.field("icon", &UiText::icon);
}

void UiImage::describe(engine::TypeBuilder<UiImage>& t) {
    describeRect(t);
    t.field("color", &UiImage::color);
    t.field("texture", &UiImage::texture);
}

void UiBar::describe(engine::TypeBuilder<UiBar>& t) {
    describeRect(t);
    t.field("value", &UiBar::value);
    t.field("color", &UiBar::color);
    t.field("fillColor", &UiBar::fillColor);
}

void UiButton::describe(engine::TypeBuilder<UiButton>& t) {
    describeRect(t);
    t.field("target", &UiButton::target);
    t.field("targetName", &UiButton::targetName);
    t.field("component", &UiButton::component);
    t.field("operation", &UiButton::operation);
    t.field("argument", &UiButton::argument);
    t.field("label", &UiButton::label);
    t.field("texture", &UiButton::texture);
    t.field("symbol", &UiButton::symbol, symbolNames());
    t.check(&UiButton::bindingError);
}

std::optional<std::string> UiButton::bindingError() const {
    // Only a button with both names empty counts as unbound; a half-filled binding goes on to the
    // lookups.
    if (component.empty() && operation.empty()) return std::nullopt;
    const TypeInfo* type = Registry::global().find(component);
    if (!type) return "\"component\": no component type \"" + component + "\"";
    const OperationInfo* op = type->operation(operation);
    if (!op) return "\"operation\": " + component + " has no operation \"" + operation + "\"";
    // The argument is parsed only for the Int and Float kinds; for other kinds its text is not
    // examined here.
    if (op->arg == ArgKind::Int && !parseIntArg(argument))
        return "\"argument\": " + component + "." + operation +
               " expects a whole number, found \"" + argument + "\"";
    if (op->arg == ArgKind::Float && !parseFloatArg(argument))
        return "\"argument\": " + component + "." + operation + " expects a number, found \"" +
               argument + "\"";
    return std::nullopt;
}

std::optional<std::string> UiButton::click() {
    const std::string where = "button \"" + object().name() + "\": ";
    // Tested here as well because bindingError returns nothing for both a valid and an empty
    // binding, and an empty one must not go on to look for a target.
    if (component.empty() && operation.empty()) return std::nullopt;
    if (auto error = bindingError()) return where + *error;
    // A targetName takes precedence over target when both are set.
    Object* o = targetName.empty() ? target.get() : engine().find(targetName);
    if (!o) {
        if (!targetName.empty()) return where + "no switched-on object \"" + targetName + "\"";
        return where + "its target object is gone";
    }
    // bindingError does not look at the target object, so running the operation on it can still
    // return an error.
    if (auto error = runOperation(*o, component, operation, argument)) return where + *error;
    return std::nullopt;
}

void UiButton::onActivate() {
    // The list receives a bare pointer, so onDeactivate must remove the same one.
    engine().buttons().add(this);
}
void UiButton::onDeactivate() {
    engine().buttons().remove(this);
}

}  // namespace engine
