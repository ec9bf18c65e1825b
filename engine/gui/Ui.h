#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/Gui.h"

namespace engine {

// The root of a group of UI elements; higher order draws on top. One marked as a dialog (a
// panel or screen over the scene) is listed while it is up (`Engine::dialogs`), so another
// dialog can wait its turn.
class Canvas : public Component {
  public:
    static void describe(engine::TypeBuilder<Canvas>& t);
    int order = 0;
    bool dialog = false;

    // Switches its object off: a button's way to close the dialog, panel or screen it is on.
    void close();

    void onActivate() override;
    void onDeactivate() override;
};

// A UI element placed by fractions of the screen, origin top left.
class UiElement : public Component {
  public:
    float x = 0, y = 0, width = 1, height = 1;

    virtual Rect pixels(float screenWidth, float screenHeight) const {
        return {x * screenWidth, y * screenHeight, width * screenWidth, height * screenHeight};
    }
};

class UiText : public UiElement {
  public:
    static void describe(engine::TypeBuilder<UiText>& t);
    std::string text;
    std::string textKey;  // its text's key in the strings table; `text` is the English
    Color color = Color::white();
    int fontSize = 24;
    FontPtr font;
    TexturePtr icon;  // shown just before the text
};

class UiImage : public UiElement {
  public:
    static void describe(engine::TypeBuilder<UiImage>& t);
    Color color = Color::white();
    TexturePtr texture;
};

// A bar filled from the left up to `value` (0 to 1) over its track: a progress bar.
class UiBar : public UiElement {
  public:
    float value = 0;
    Color color{1, 1, 1, 0.25f};  // the track
    Color fillColor = Color::white();

    static void describe(engine::TypeBuilder<UiBar>& t);
};

// A button on a canvas. Its click runs a registered operation of a component on a target
// object, with an optional argument. The target is a reference within the scene, or the name of
// a switched-on object found at the click (for objects of another scene kept across loads).
class UiButton : public UiElement {
  public:
    static void describe(engine::TypeBuilder<UiButton>& t);
    ObjectRef target;
    std::string targetName;
    std::string component;  // registered type name
    std::string operation;
    std::string argument;
    std::string label;
    std::string labelKey;  // its label's key in the strings table; `label` is the English
    TexturePtr texture;
    Symbol symbol = Symbol::None;  // drawn when there is no label and no image
    bool back = false;             // the back key presses it while it is there

    // Never smaller than a finger: drawn and hit at least at the least target size.
    Rect pixels(float screenWidth, float screenHeight) const override {
        return fingerTarget(UiElement::pixels(screenWidth, screenHeight), screenWidth,
                            screenHeight);
    }

    void onActivate() override;
    void onDeactivate() override;
    // Runs the binding. Returns an error line when the binding names nothing runnable.
    std::optional<std::string> click();
    // Whether component, operation and argument name a registered operation it can run (the
    // scene loader asks this); a button with neither component nor operation does nothing.
    std::optional<std::string> bindingError() const;
    // A binding to an operation that does nothing.
    std::vector<std::string> notes() const;
};

class Strings;
// A text or a button made from a scene takes its text for its key in the player's language.
void showInLanguage(Component& component, const Strings& strings);

}  // namespace engine
