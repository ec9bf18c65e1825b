#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/GuardedAdCall.h"
#include "engine/backend/desktop/SdlFont.h"
#include "engine/backend/gl/TextFit.h"
#include "engine/core/Math.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Strings.h"
#include "engine/store/Store.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TestSimulator.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The default font at each size, measured as the window measures it.
class Fonts {
  public:
    Fonts() { TTF_Init(); }
    ~Fonts() {
        opened_.clear();
        TTF_Quit();
    }
    std::pair<float, float> measure(const std::string& text, int size) {
        auto& font = opened_[size];
        if (!font) {
            auto made = engine::desktop::openSdlFont(kFont, size);
            if (auto* f = std::get_if<std::unique_ptr<engine::gl::Font>>(&made))
                font = std::move(*f);
        }
        return font ? font->measure(text) : std::pair<float, float>{0, 0};
    }

  private:
    std::map<int, std::unique_ptr<engine::gl::Font>> opened_;
};

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Texts the game writes at run time into elements the scenes leave empty: the longest of each,
// by its key in the strings table (none: the same in every language).
struct Written {
    const char* key;
    const char* english;
};
const std::map<std::string, Written> kWritten = {
    {"TextInternetDetail", {"offline.no_connection", "No Internet Connection"}},
    {"ValueLabel", {"", "Coins: 1000"}},
    {"StatusRewardOneClick", {"", "User Rewarded"}},
    {"StatusAdmob", {"", "User Rewarded"}},
    {"StatusAppLovin", {"", "User Rewarded"}},
    {"StatusOrvia", {"", "User Rewarded"}},
    {"VersionLabel", {"", "V1.0.0"}},
    {"TotalLabel", {"", "$$1000"}},
    {"GiftName", {"attraction.balloon", "Gas Ballon Visit"}},
    {"GiftPrice", {"shop.ride_price", " For {price}$"}},
    {"InfoText", {"shop.working_on_it", "Please wait.. We are Working On it"}},
    {"Title", {"reward.title", "Watch an ad, get {coins} coins"}},
};

// One language's table: key to text.
using Table = std::map<std::string, std::string>;

std::map<std::string, Table> shippedTables() {
    std::map<std::string, Table> tables;
    for (const auto& entry :
         std::filesystem::directory_iterator(harness::kShippedScenes + "/strings")) {
        std::ifstream in(entry.path());
        tables[entry.path().stem().string()] = nlohmann::json::parse(in).get<Table>();
    }
    return tables;
}

// The text of `key` in `table`, else `english`, with the longest values the game fills in.
std::string shown(const Table& table, const std::string& key, const std::string& english) {
    std::string text = key.empty() || !table.count(key) ? english : table.at(key);
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{price}", "100"},
                                      {"{coins}", "100"},
                                      {"{money}", "1000"}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    return text;
}

struct Element {
    std::string path, kind, key, text;
    engine::Rect rect;  // fractions of the screen
    int fontSize = 0;
};

engine::Rect rectOf(const nlohmann::json& f) {
    return {f.value("x", 0.0f), f.value("y", 0.0f), f.value("width", 1.0f),
            f.value("height", 1.0f)};
}

bool inside(const engine::Rect& in, const engine::Rect& out) {
    constexpr float e = 1e-4f;
    return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
           in.y + in.height <= out.y + out.height + e;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A button's label as the window insets it (engine/backend/gl/ScreenView).
engine::Rect labelRect(const engine::Rect& r) {
    const float margin = std::min(r.width, r.height) * 0.05f;
    return {r.x + margin, r.y + margin, r.width - 2 * margin, r.height - 2 * margin};
}

// `text` fitted at `size` into `r` as the window draws it, which must fit with no word broken
// or lost.
engine::gl::FittedText expectFitted(Fonts& fonts, const std::string& text, int size,
                                    const engine::Rect& r, const std::string& where) {
    const auto fitted = engine::gl::fitText(
        text, size, r.width, r.height,
        [&](const std::string& line, int at) { return fonts.measure(line, at); });
    EXPECT_TRUE(fitted.fits) << where << ": \"" << text << "\" spills";
    std::vector<std::string> drawn;
    for (const auto& line : fitted.lines) {
        EXPECT_LE(fonts.measure(line, fitted.size).first, r.width) << where;
        for (auto& w : words(line)) drawn.push_back(w);
    }
    EXPECT_EQ(drawn, words(text)) << where << ": a word broken or lost";
    return fitted;
}

// Every text of the game's scenes (and the longest the game writes into the empty ones), at a
// phone's size upright and sideways, at 1280 x 720 and at 4K, drawn as the window draws it:
// inside its rect with no word broken across lines, its rect on the screen, and wholly on any
// panel it lies on (the launch title once spilled out of its panel under its buttons); in every
// language the scenes ship.
TEST(TextLayout, EveryTextFitsItsRectAndItsPanelWithWholeWords) {
    Fonts fonts;
    const auto tables = shippedTables();
    ASSERT_GE(tables.size(), 10u);
    for (const auto& shipped : tables)
        for (const char* scene : {"launch", "menu", "park", "rewards"}) {
            // A lambda may not capture structured bindings under clang 14.
            const std::string& language = shipped.first;
            const Table& table = shipped.second;
            std::ifstream in(harness::shippedScene(scene));
            const auto json = nlohmann::json::parse(in);
            // Each object's texts and the panels beside them (images on the same parent).
            std::vector<std::pair<Element, std::vector<engine::Rect>>> found;
            auto walk = [&](auto&& self, const nlohmann::json& objects,
                            const std::string& path) -> void {
                std::vector<engine::Rect> panels;
                for (const auto& o : objects)
                    for (const auto& c : o.value("components", nlohmann::json::array()))
                        if (c["type"] == "UiImage") {
                            const engine::Rect r =
                                rectOf(c.value("fields", nlohmann::json::object()));
                            if (r.width < 1 || r.height < 1) panels.push_back(r);
                        }
                for (const auto& o : objects) {
                    const std::string name = o["name"];
                    for (const auto& c : o.value("components", nlohmann::json::array())) {
                        const auto f = c.value("fields", nlohmann::json::object());
                        Element e{path + "/" + name,      c["type"], "", "", rectOf(f),
                                  f.value("fontSize", 24)};
                        if (e.kind == "UiText") {
                            e.text = shown(table, f.value("textKey", ""), f.value("text", ""));
                            if (kWritten.count(name) &&
                                (e.text.empty() || f.value("textKey", "").empty()))
                                e.text =
                                    shown(table, kWritten.at(name).key, kWritten.at(name).english);
                        } else if (e.kind == "UiButton") {
                            e.text = shown(table, f.value("labelKey", ""), f.value("label", ""));
                        }
                        if (!e.text.empty()) found.push_back({e, panels});
                    }
                    if (o.contains("children")) self(self, o["children"], path + "/" + name);
                }
            };
            walk(walk, json["objects"], scene);

            for (const auto& [width, height] : {std::pair{390.0f, 844.0f},
                                                {844.0f, 390.0f},
                                                {1280.0f, 720.0f},
                                                {3840.0f, 2160.0f}})
                for (const auto& [e, panels] : found) {
                    const std::string where = language + ": " + e.path + " at " +
                                              std::to_string(int(width)) + "x" +
                                              std::to_string(int(height));
                    EXPECT_TRUE(inside(e.rect, {0, 0, 1, 1})) << where << ": off the screen";
                    for (const engine::Rect& panel : panels)
                        if (overlaps(e.rect, panel)) {
                            EXPECT_TRUE(inside(e.rect, panel))
                                << where << ": spills out of its panel";
                        }
                    // The size and room the window gives it (engine/backend/gl/ScreenView.cpp).
                    const float scale = engine::guiScale(width, height);
                    engine::Rect r{e.rect.x * width, e.rect.y * height, e.rect.width * width,
                                   e.rect.height * height};
                    int size = static_cast<int>(std::lround(e.fontSize * scale));
                    if (e.kind == "UiButton") {
                        r = labelRect(engine::fingerTarget(r, width, height));
                        size = std::min(static_cast<int>(r.height * 0.45f),
                                        static_cast<int>(std::lround(32 * scale)));
                    }
                    const auto fitted = expectFitted(fonts, e.text, size, r, where);
                    // At least 12 pixels in every language at every size, a phone's CSS
                    // pixels included, where a child reads it (a button's label is drawn at its
                    // row's smallest, so each of the row's fits 12 too).
                    EXPECT_GE(fitted.size, 12) << where << ": \"" << e.text << "\"";
                }
        }
}

// The consent form's three screens (the first layer, Manage options, the US choices), drawn by
// the immediate-mode GUI as the window draws them, in every language at the same four sizes:
// each text inside its rect with whole words and on the screen, large enough to read, and the
// first layer's two answers at one size, so that refusing reads as plainly as agreeing.
TEST(TextLayout, TheConsentFormFitsInEveryLanguage) {
    enum class Screen { First, Second, Us };
    Fonts fonts;
    const auto languages = engine::Strings::languagesIn(harness::kShippedScenes + "/strings");
    ASSERT_GE(languages.size(), 10u);
    for (const std::string& language : languages)
        for (const auto& [width, height] :
             {std::pair{390.0f, 844.0f}, {844.0f, 390.0f}, {1280.0f, 720.0f}, {3840.0f, 2160.0f}})
            for (Screen screen : {Screen::First, Screen::Second, Screen::Us}) {
                engine::Engine e;
                engine::Store store;
                e.attachStore(&store);
                e.setScreenSize(width, height);
                TestSimulator sim{e, {}, sdk::sim::Profile::manual(), 3};
                sim.setRegion(screen == Screen::Us ? sdk::sim::Region::UsState
                                                   : sdk::sim::Region::Eea);
                e.setBeforeDrain([&] { sim.advanceTo(e.time().unscaledTime()); });
                ASSERT_FALSE(
                    engine::strings(e).load(harness::kShippedScenes + "/strings", language));
                auto& form = e.createObject(ads::kAdHostName).add<ads::ConsentForm>();
                harness::run(e, 1);
                if (screen == Screen::Second)
                    form.choose(engine::strings(e).text("consent.manage", "Manage options"));
                if (screen == Screen::Us) {
                    EXPECT_TRUE(form.openChoices());
                }
                harness::run(e, 2 * harness::kStep);

                const float scale = engine::guiScale(width, height);
                const std::string where = language + " at " + std::to_string(int(width)) + "x" +
                                          std::to_string(int(height)) + ", screen " +
                                          std::to_string(static_cast<int>(screen));
                std::vector<int> answerSizes;
                std::size_t texts = 0;
                for (const engine::GuiDrawItem& item : e.gui().drawList()) {
                    if (item.text.empty()) continue;
                    ++texts;
                    engine::Rect r = item.rect;
                    EXPECT_TRUE(inside(r, {0, 0, width, height})) << where << ": " << item.text;
                    if (item.kind == engine::GuiDrawItem::Kind::Button) r = labelRect(r);
                    const int size =
                        std::max(1, static_cast<int>(std::lround(item.style->fontSize * scale)));
                    const auto fitted = expectFitted(fonts, item.text, size, r, where);
                    EXPECT_GE(fitted.size, std::min(width, height) >= 720 ? 12 : 9)
                        << where << ": \"" << item.text << "\"";
                    if (screen == Screen::First && item.kind == engine::GuiDrawItem::Kind::Button &&
                        item.style->fontSize == 30)
                        answerSizes.push_back(fitted.size);
                }
                EXPECT_GE(texts, screen == Screen::Us ? 2u : 4u) << where << ": no form drawn";
                if (screen == Screen::First) {
                    ASSERT_EQ(answerSizes.size(), 2u) << where;
                    EXPECT_EQ(answerSizes[0], answerSizes[1]) << where;
                }
            }
}

// Buttons side by side on a canvas stay apart once each is grown to a finger's size, with a gap
// between them: a press meant for one never lands on its neighbour, and two never read as one
// block.
TEST(TextLayout, ButtonsGrownToAFingerStayApart) {
    constexpr float kGap = 4;  // pixels between two targets at least
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.width + kGap <= b.x || b.x + b.width + kGap <= a.x ||
               a.y + a.height + kGap <= b.y || b.y + b.height + kGap <= a.y;
    };
    for (const char* scene : {"launch", "menu", "park", "rewards"}) {
        std::ifstream in(harness::shippedScene(scene));
        const auto json = nlohmann::json::parse(in);
        auto walk = [&](auto&& self, const nlohmann::json& objects,
                        const std::string& path) -> void {
            std::vector<std::pair<std::string, engine::Rect>> buttons;
            for (const auto& o : objects) {
                for (const auto& c : o.value("components", nlohmann::json::array()))
                    if (c["type"] == "UiButton")
                        buttons.push_back(
                            {o["name"], rectOf(c.value("fields", nlohmann::json::object()))});
                if (o.contains("children"))
                    self(self, o["children"], path + "/" + std::string(o["name"]));
            }
            for (const auto& size : {std::pair{390.0f, 844.0f},
                                     {844.0f, 390.0f},
                                     {1280.0f, 720.0f},
                                     {3840.0f, 2160.0f}})
                for (std::size_t i = 0; i < buttons.size(); ++i)
                    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                        // A lambda may not capture structured bindings under clang 14.
                        const float width = size.first, height = size.second;
                        auto grown = [&](const engine::Rect& r) {
                            return engine::fingerTarget(
                                {r.x * width, r.y * height, r.width * width, r.height * height},
                                width, height);
                        };
                        EXPECT_TRUE(apart(grown(buttons[i].second), grown(buttons[j].second)))
                            << scene << path << ": " << buttons[i].first << " and "
                            << buttons[j].first << " at " << width << "x" << height;
                    }
        };
        walk(walk, json["objects"], "");
    }
}

// The layout itself: a word too wide for the box makes the text smaller, never split; lines
// break between words; a text that cannot fit even at the smallest size says so.
TEST(TextLayout, BreaksBetweenWordsAndShrinksRatherThanSplitAWord) {
    // Each character 0.6 of the size wide, lines 1.2 of it high.
    const engine::gl::MeasureLine measure = [](const std::string& line, int size) {
        return std::pair<float, float>{0.6f * size * line.size(), 1.2f * size};
    };
    const auto title = engine::gl::fitText("Christmas Park", 40, 200, 200, measure);
    EXPECT_TRUE(title.fits);
    EXPECT_EQ(title.lines, (std::vector<std::string>{"Christmas", "Park"}));
    EXPECT_LE(0.6f * title.size * 9, 200);  // "Christmas" whole on its line
    const auto narrow = engine::gl::fitText("Christmas", 40, 100, 200, measure);
    EXPECT_EQ(narrow.lines, (std::vector<std::string>{"Christmas"}));
    EXPECT_LE(0.6f * narrow.size * 9, 100);
    const auto low = engine::gl::fitText("one two three", 40, 1000, 30, measure);
    EXPECT_EQ(low.lines.size(), 1u);
    EXPECT_LE(1.2f * low.size, 30);
    const auto hopeless = engine::gl::fitText("Christmas", 40, 10, 10, measure);
    EXPECT_FALSE(hopeless.fits);
    EXPECT_EQ(hopeless.size, engine::gl::kSmallestText);
    // Below 20 every size is tried: 12 fits where 13 does not, and it is 12, not the 11 a step
    // of a tenth would land on.
    EXPECT_EQ(engine::gl::fitText("abcdefghij", 17, 72.5f, 100, measure).size, 12);
    EXPECT_EQ(engine::gl::fitText("a\nb c", 20, 1000, 1000, measure).lines,
              (std::vector<std::string>{"a", "b c"}));
}

}  // namespace
