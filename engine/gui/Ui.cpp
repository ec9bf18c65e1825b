/*
 * Describes the canvas elements' fields and operations by name, and turns a button press into a
 * named operation on an object. Active buttons and dialog canvases keep themselves in lists of the
 * engine, and the input router picks the pressed button, or the one for the back key, from the
 * button list. It then calls UiButton::click, which checks the binding, finds the target and runs
 * the operation. Errors come back as text for the router to log.
 */
#include "engine/gui/Ui.h"

#include "engine/core/Engine.h"
#include "engine/gui/Strings.h"
#include "engine/scene_io/Registry.h"

namespace engine {

namespace {
template <class C>
void describeRect(TypeBuilder<C>& t) {
    // The word "template" is needed because the type of t depends on C; without it the "<" would
    // be read as a comparison.
    t.template field<float>("x", &C::x, "left edge, as a fraction of the screen's width");
    t.template field<float>("y", &C::y, "top edge, as a fraction of the screen's height");
    t.template field<float>("width", &C::width, "as a fraction of the screen's width");
    t.template field<float>("height", &C::height, "as a fraction of the screen's height");
}
}  // namespace

void Canvas::describe(engine::TypeBuilder<Canvas>& t) {
    // The input router uses the order too: of the buttons under a press, the one whose canvas has
    // the highest order takes it, and a button with no canvas counts as 0.
    t.field("order", &Canvas::order, "a higher order draws on top");
    t.field("dialog", &Canvas::dialog,
            "a dialog, panel or screen over the scene: one at a time (the rate-us dialog waits "
            "while another is up)");
    t.op("close", &Canvas::close);
}

void Canvas::close() {
    object().setSwitchedOn(false);
}

void Canvas::onActivate() {
    if (dialog) engine().dialogs().add(this);
}
void Canvas::onDeactivate() {
    // Done without asking `dialog`, so a canvas whose flag was cleared while it was active still
    // leaves the list.
    engine().dialogs().remove(this);
}

void UiText::describe(engine::TypeBuilder<UiText>& t) {
    describeRect(t);
    t.field("text", &UiText::text, "what it shows (in English when it has a textKey)");
    t.field("textKey", &UiText::textKey,
            "its text's key in the strings table (strings/LANGUAGE.json), for other languages");
    t.field("color", &UiText::color, "the text's colour");
    t.field("fontSize", &UiText::fontSize, "the text's size");
    t.field("font", &UiText::font, "the font (none: the built-in one)");
    t.field("icon", &UiText::icon, "an image shown just before the text");
}

void UiImage::describe(engine::TypeBuilder<UiImage>& t) {
    describeRect(t);
    t.field("color", &UiImage::color, "its colour (tints the texture)");
    t.field("texture", &UiImage::texture, "its image");
}

void UiBar::describe(engine::TypeBuilder<UiBar>& t) {
    describeRect(t);
    t.field("value", &UiBar::value, "how full, 0 to 1");
    t.field("color", &UiBar::color, "the track's colour");
    t.field("fillColor", &UiBar::fillColor, "the filled part's colour");
}

void UiButton::describe(engine::TypeBuilder<UiButton>& t) {
    describeRect(t);
    t.field("target", &UiButton::target, "the object whose operation it runs");
    t.field("targetName", &UiButton::targetName,
            "or the name of a switched-on object found at the click");
    t.field("component", &UiButton::component, "the component type whose operation it runs");
    t.field("operation", &UiButton::operation, "the operation it runs");
    t.field("argument", &UiButton::argument, "the operation's argument, if it takes one");
    t.field("label", &UiButton::label, "its text (in English when it has a labelKey)");
    t.field("labelKey", &UiButton::labelKey,
            "its label's key in the strings table (strings/LANGUAGE.json), for other languages");
    t.field("texture", &UiButton::texture, "its image");
    t.field("symbol", &UiButton::symbol, symbolNames(),
            "drawn when there is no label and no image");
    t.field("back", &UiButton::back,
            "its screen's way back: the back key (Escape, a phone's back) presses it while it is "
            "there");
    // Both functions read only the button's own fields and the registry, so they can run without
    // the target object.
    t.check(&UiButton::bindingError);
    t.notes(&UiButton::notes);
}

// Goes from component to operation to argument, as each step needs what the one before found. A
// button with neither component nor operation is valid and does nothing; with just one of them
// set, it goes through the lookups. Only whole-number and number operations have their argument
// checked here.
std::optional<std::string> UiButton::bindingError() const {
    if (component.empty() && operation.empty()) return std::nullopt;
    const TypeInfo* type = Registry::global().find(component);
    if (!type) return "\"component\": no component type \"" + component + "\"";
    const OperationInfo* op = type->operation(operation);
    if (!op) return "\"operation\": " + component + " has no operation \"" + operation + "\"";
    if (op->arg == ArgKind::Int && !parseIntArg(argument))
        return "\"argument\": " + component + "." + operation +
               " expects a whole number, found \"" + argument + "\"";
    if (op->arg == ArgKind::Float && !parseFloatArg(argument))
        return "\"argument\": " + component + "." + operation + " expects a number, found \"" +
               argument + "\"";
    return std::nullopt;
}

std::vector<std::string> UiButton::notes() const {
    const TypeInfo* type = Registry::global().find(component);
    const OperationInfo* op = type ? type->operation(operation) : nullptr;
    // An unknown component or operation gives no note, as bindingError reports those.
    if (!op || !op->placeholder) return {};
    return {component + "." + operation +
            " does nothing (a placeholder): pressing this button "
            "does nothing"};
}

std::optional<std::string> UiButton::click() {
    // Made before the operation runs, so an error line needs nothing from the button's object
    // afterwards.
    const std::string where = "button \"" + object().name() + "\": ";
    if (component.empty() && operation.empty()) return std::nullopt;
    // Past this point the component and operation are known, and an argument that must be a number
    // parses as one.
    if (auto error = bindingError()) return where + *error;
    // A targetName wins over target and is looked up afresh at each click, so it can name an
    // object that was not there when the scene was made.
    Object* o = targetName.empty() ? target.get() : engine().find(targetName);
    if (!o) {
        if (!targetName.empty()) return where + "no switched-on object \"" + targetName + "\"";
        return where + "its target object is gone";
    }
    if (auto error = runOperation(*o, component, operation, argument)) return where + *error;
    return std::nullopt;
}

// Components without a key, and those of other types, stay as they are. The result overwrites the
// field itself, so a second call passes in the text the first one left.
void showInLanguage(Component& component, const Strings& strings) {
    if (auto* t = dynamic_cast<UiText*>(&component); t && !t->textKey.empty())
        t->text = strings.text(t->textKey, t->text);
    else if (auto* b = dynamic_cast<UiButton*>(&component); b && !b->labelKey.empty())
        b->label = strings.text(b->labelKey, b->label);
}

void UiButton::onActivate() {
    // The order of activation matters: when two buttons under a press have the same canvas order,
    // the router takes the one added last.
    engine().buttons().add(this);
}
void UiButton::onDeactivate() {
    engine().buttons().remove(this);
}

}  // namespace engine
