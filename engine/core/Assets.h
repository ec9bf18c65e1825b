#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Assets are declared once per scene file and shared by every field that names them.
struct Texture {
    std::string name;
    Color color = Color::white();
    std::string imageFile;  // empty: a plain colour
    std::string text{};     // written across it, centred and fitted
    bool round = false;     // drawn as the circle inside its rect
};

struct Font {
    std::string name;
    std::string file;
    int size = 16;
};

// A picture drawn on a button that has neither text nor an image: two bars, a triangle, an
// arrow pointing left or right, a cross.
enum class Symbol { None, Pause, Play, Left, Right, Close };

// The symbols' names in scene files, by value.
inline const std::vector<std::string>& symbolNames() {
    static const std::vector<std::string> names{"None", "Pause", "Play", "Left", "Right", "Close"};
    return names;
}

struct Style {
    std::string name;
    Symbol symbol = Symbol::None;
    std::shared_ptr<const Texture> background;
    Color textColor = Color::white();
    std::shared_ptr<const Font> font;
    int fontSize = 0;                       // 0: the font's own size
    std::shared_ptr<const Texture> icon{};  // shown just before a label's text
};

struct Skin {
    std::string name;
    std::vector<Style> customStyles;

    // The custom style at index, or nullptr when the skin holds fewer.
    const Style* custom(std::size_t index) const {
        return index < customStyles.size() ? &customStyles[index] : nullptr;
    }
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
};

// A clip is made by a small synthesiser (engine/media/Synth.h) from its notes: tracks separated
// by "|" that play together. A token is a note ("E5", "F#4", "Bb3"), a chord of notes joined by
// "+" ("C4+E4+G4"), or "R" for a rest, optionally followed by ":" and its length in beats (1
// when left out). "@NAME" switches the track to another instrument: "bell", "flute", "pluck",
// "jingle" (sleigh bells), "wind" (a gust of noise, the note sets how bright), "growl" and
// "click". No notes: a silent clip.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    std::string notes{};
    std::string instrument = "bell";
    float tempo = 120;  // beats a minute
};

using TexturePtr = std::shared_ptr<const Texture>;
using SkinPtr = std::shared_ptr<const Skin>;
using FontPtr = std::shared_ptr<const Font>;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
