#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Input.h"

namespace engine {

class Component;
class Engine;
class UiButton;

// Routes the frame's raw input in one ordered pass (docs/architecture.md): the back key (a modal
// dialog, an ad, a screen's back button, else the game), then for
// each press the first layer that takes it: a full-screen ad, a modal dialog (the parental
// gate), a banner, the GUI's buttons, canvas buttons, the touch stick, the objects in the world.
// That layer owns the pointer until it lifts: its moves and its release go there and nowhere
// else. A full-screen ad or a modal dialog coming up cancels every pointer the game holds, so
// their releases do nothing.
class InputRouter {
  public:
    explicit InputRouter(Engine& engine) : engine_(engine) {}

    void route();
    // A scene change: the presses still held began on what is going.
    void dropPointers();
    // Every steering key lets go (the app lost focus: their releases go elsewhere).
    void releaseKeys();
    // The presses and releases the GUI passes of this frame replay.
    const std::vector<PointerEvent>& guiEvents() const { return guiEvents_; }

  private:
    enum class Layer { Ad, Modal, Gui, Canvas, Stick, World };
    struct Pointer {
        long id;
        Layer owner;
        float downX, downY;
        Ref<UiButton> button;  // a canvas button's
    };

    void press(float x, float y, long id);
    void move(float x, float y, long id);
    void release(float x, float y, long id);
    // Notes layers that came up since it last looked (cancelling the game's pointers then) and
    // whether the stick can steer.
    void look();
    void cancelGamePointers();
    void drop(std::vector<Pointer>::iterator pointer);
    UiButton* canvasButtonAt(float x, float y) const;
    // The topmost canvas's button marked as its screen's way back, or null.
    UiButton* backButton() const;
    void clickButton(UiButton& button);
    void tapWorld(float x, float y);

    Engine& engine_;
    std::vector<Pointer> pointers_;  // held now, one per pointer
    std::vector<PointerEvent> guiEvents_;
    std::vector<Input::Event> events_;  // the frame's, taken from the input (capacity kept)
    long guiPointer_ = 0;               // the pointer whose press the GUI's buttons follow
    const Component* modal_ = nullptr;  // as last seen
    bool covered_ = false;              // by a full-screen ad, as last seen
};

}  // namespace engine
