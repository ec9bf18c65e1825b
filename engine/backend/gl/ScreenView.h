#pragma once

#include <string_view>
#include <vector>

#include "engine/backend/gl/Canvas2d.h"
#include "engine/backend/gl/ImageTextures.h"

namespace engine {
class Engine;
class UiElement;
class UiImage;
}  // namespace engine

namespace engine::gl {

// Everything flat the game shows, in this order: the UI elements of the canvases (lowest canvas
// order first, then in object order: images, texts, bars and buttons), the immediate-mode GUI's
// latest draw list, and last the veils: full-screen images with no picture and some transparency,
// alone on their canvas, such as a fade, which darken the GUI too (a backdrop with text on its
// canvas is drawn in order, under that text).
//
// Text sizes are the scenes' sizes at 720 times the GUI's scale, and every text stays inside
// its rect: it shrinks, and breaks between words (never inside one), until it fits. A texture's
// text is written across it; a round texture is the circle inside its rect; an image element's
// picture keeps its aspect, as large as fits centred in its rect. A text's or a label
// style's icon stands just before the text, inside the same rect.
//
// Buttons and textures take their look from their style's background (its image file, else its
// colour). A button with neither text nor image shows its symbol (the style's, for the GUI's
// buttons), or without one the name of its style (or texture, or object).
// The largest rect of that aspect (width over height) centred in the rect, where a picture is
// drawn; the rect itself when there is no aspect.
Rect keepingAspect(const Rect& rect, float aspect);

class ScreenView {
  public:
    ScreenView(Canvas2d& canvas, ImageTextures& images) : canvas_(canvas), images_(images) {}

    void draw(Engine& engine);

  private:
    void background(const Rect& rect, const Texture* texture, Color tint);
    // The face's background, or without one the plain button look.
    void buttonFace(const Rect& rect, const Texture* face);
    void symbolOrName(const Rect& rect, Symbol symbol, std::string_view name, Color color);
    // The rect less a margin of a twentieth of its shorter side, for text on a face.
    static Rect inset(const Rect& rect);
    // Text in the rect with the icon (if any) just before it, both inside the rect.
    void textWithIcon(const Texture* icon, const Rect& rect, std::string_view text, Color color,
                      int size, const std::string& font, TextAlign align);

    struct Element {
        int order;
        UiElement* element;
        int labelSize = 0;  // a button's label: the smallest its row of buttons fits
    };
    // A button's label at the size the smallest of its row fits: buttons side by side (the same
    // canvas, top and height) read alike.
    void sizeLabels(float width, float height, float scale);

    Canvas2d& canvas_;
    ImageTextures& images_;
    // Reused every frame.
    std::vector<Element> elements_;
    std::vector<const UiImage*> veils_;
};

}  // namespace engine::gl
