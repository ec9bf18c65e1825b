#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Component;

// The one factor the whole GUI is drawn at, text included: the screen's shorter side over that
// of the 1280 x 720 window the scenes are laid out for.
inline float guiScale(float screenWidth, float screenHeight) {
    return std::min(screenWidth, screenHeight) / 720.0f;
}

// The least width and height of a control a finger must hit: 44 pixels at 720 and on a phone's
// screen, growing with the GUI above that.
inline float minTarget(float screenWidth, float screenHeight) {
    return 44.0f * std::max(1.0f, guiScale(screenWidth, screenHeight));
}

// The rect grown about its centre to the least target size where it falls short, kept on the
// screen.
Rect fingerTarget(const Rect& rect, float screenWidth, float screenHeight);

// A style of one plain colour with text of `ink` at `fontSize` (0: the font's own), for
// dialogs the GUI draws in code.
std::shared_ptr<const Style> plainStyle(Color background, Color ink, int fontSize);

enum class GuiPass { Layout, PointerDown, PointerUp, Repaint };

// What the immediate-mode GUI drew in the latest repaint pass.
struct GuiDrawItem {
    enum class Kind { Label, Button, Texture } kind;
    Rect rect;
    std::string text;
    const Style* style = nullptr;
    TexturePtr texture;
    bool modal = false;  // a button of the dialog that took every press then
};

// The immediate-mode GUI. Components call it from their GUI hook, once per pass; rectangles
// are in pixels with the origin top left.
class Gui {
  public:
    float screenWidth() const { return width_; }
    float screenHeight() const { return height_; }
    GuiPass pass() const { return pass_; }
    // The one factor the whole GUI is drawn at, text included (see guiScale).
    float scale() const { return guiScale(width_, height_); }
    // The rect grown to a finger's size where it falls short (see fingerTarget).
    Rect target(const Rect& rect) const { return fingerTarget(rect, width_, height_); }

    void label(const Rect& rect, std::string_view text, const Style* style = nullptr);
    // True once per click: in the pass of a release inside the rect whose press also began in it.
    bool button(const Rect& rect, std::string_view text, const Style* style = nullptr);
    void texture(const Rect& rect, const TexturePtr& texture);

    const std::vector<GuiDrawItem>& drawList() const { return drawn_; }
    // Whether a button drawn in the latest repaint covers the point (pixels). While no dialog
    // takes every press, the buttons one drew are gone: it has closed since.
    bool buttonAt(float x, float y) const;
    // Clicks its buttons have taken so far.
    std::uint64_t clicks() const { return clicks_; }

    // A dialog that takes every press while it is up: only its owner's buttons react, and no
    // press reaches an ad, a canvas button, the touch stick or a collider; its coming up cancels
    // the presses the game holds. The back key is its too: `back` runs (when given) and the
    // game never sees the key. Null when there is none.
    void setModal(const Component* owner, std::function<void()> back = {}) {
        modal_ = owner;
        modalBack_ = owner ? std::move(back) : nullptr;
    }
    const Component* modal() const { return modal_; }
    // The back key while the dialog is up.
    void modalBack() const {
        if (modalBack_) modalBack_();
    }

  private:
    friend class Engine;
    void setScreen(float width, float height) { width_ = width, height_ = height; }
    void beginPass(GuiPass pass, float pointerX, float pointerY);
    void beginComponent(const Component* component);
    void endFrame();

    float width_ = 1280, height_ = 720;
    GuiPass pass_ = GuiPass::Layout;
    float pointerX_ = 0, pointerY_ = 0;
    const Component* current_ = nullptr;
    int controlIndex_ = 0;
    // The button that took the last press: its component and its place in that component's pass.
    const Component* hotComponent_ = nullptr;
    int hotIndex_ = -1;
    bool pressTaken_ = false;
    const Component* modal_ = nullptr;
    std::function<void()> modalBack_;
    std::uint64_t clicks_ = 0;
    std::vector<GuiDrawItem> drawing_;
    std::vector<GuiDrawItem> drawn_;
};

}  // namespace engine
