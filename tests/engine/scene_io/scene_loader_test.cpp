/*
 * Feeds scene text, scene files and build lists to the loader and checks the live objects, or the
 * exact error line, that come out. LoaderProbe has a field for each kind of value, so one scene
 * can exercise them together. Loads are made either directly, where the error comes back as a
 * string, or through the engine's build list, where it ends up in the log and the scene already
 * live stays. The file tests write their own temporary folders and remove them again. Tests that
 * load through the build list step the engine once before they look at the result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/FollowCamera.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/scene_io/Strings.h"

using engine::Engine;
using engine::Object;

namespace {

// One frame at 60 a second.
constexpr double kStep = 1.0 / 60;

// A component with a field of every kind the scene format knows.
class LoaderProbe : public engine::Component {
  public:
    // The strings are the keys a scene writes under "fields". The names for mood stand in the
    // order of the enumerators, so "Merry", the second name, becomes the second value; reordering
    // one list without the other would load the wrong mood.
    static void describe(engine::TypeBuilder<LoaderProbe>& t) {
        t.op("Add", &LoaderProbe::Add);
        t.field("flag", &LoaderProbe::flag);
        t.field("count", &LoaderProbe::count);
        t.field("speed", &LoaderProbe::speed);
        t.field("label", &LoaderProbe::label);
        t.field("offset", &LoaderProbe::offset);
        t.field("tint", &LoaderProbe::tint);
        t.field("mood", &LoaderProbe::mood, {"Calm", "Merry"});
        t.field("target", &LoaderProbe::target);
        t.field("text", &LoaderProbe::text);
        t.field("element", &LoaderProbe::element);
        t.field("texture", &LoaderProbe::texture);
        t.field("skin", &LoaderProbe::skin);
        t.field("font", &LoaderProbe::font);
        t.field("clip", &LoaderProbe::clip);
        t.field("sound", &LoaderProbe::sound);
        t.field("points", &LoaderProbe::points);
        t.field("targets", &LoaderProbe::targets);
        t.field("texts", &LoaderProbe::texts);
    }
    enum class Mood { Calm, Merry };
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vec3 offset;
    engine::Color tint;
    Mood mood = Mood::Calm;
    engine::ObjectRef target;
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiElement> element;  // no registered type of its own
    engine::TexturePtr texture;
    engine::SkinPtr skin;
    engine::FontPtr font;
    engine::AnimationClipPtr clip;
    engine::AudioClipPtr sound;
    std::vector<engine::Vec3> points;
    std::vector<engine::ObjectRef> targets;
    std::vector<engine::Ref<engine::UiText>> texts;

    // Set from inside onCreate, because a look at the references after the load could not tell
    // whether they were already there when the hook ran.
    bool referencesSetAtCreation = false;
    void onCreate() override { referencesSetAtCreation = target.get() && text.get(); }
    // Takes a whole number, which gives the loader an argument type to check: a button that passes
    // "two" to this operation is refused in the bad scenes below.
    void Add(int amount) { count += amount; }
};

// Registered by this test program only.
[[maybe_unused]] const bool kRegistered =
    (engine::Registry::global().add<LoaderProbe>("LoaderProbe"), true);

}  // namespace

namespace {

// The order matters: Probe comes first and points at Canvas, Dialog and Later, which are declared
// after it, so the references can only be resolved once all objects are known. Dialog is switched
// off and the Title text disabled to show that references reach those too. "text" leaves out the
// component type, while "element" has to name one because its field takes several.
const char* const kScene = R"({
  "assets": {
    "textures": [{"name": "Snow", "color": [1, 1, 1, 0.5]}, {"name": "Logo", "image": "logo.png"}],
    "fonts": [{"name": "Round", "file": "round.ttf", "size": 30}],
    "skins": [{"name": "Menu", "styles": [
      {"name": "arrow", "background": "Logo", "textColor": [1, 0, 0, 1], "font": "Round", "fontSize": 40,
       "symbol": "Right"},
      {"name": "plain"}]}],
    "animationClips": [{"name": "Walk", "length": 1.5}],
    "audioClips": [{"name": "Roar", "length": 2}]
  },
  "objects": [
    {"name": "Probe", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "LoaderProbe", "fields": {
        "flag": true, "count": -7, "speed": 0.25, "label": "Ride with Santa",
        "offset": [0, 3, -6], "tint": [0.5, 0.25, 1, 1], "mood": "Merry",
        "target": "Canvas/Dialog", "text": {"object": "Canvas/Dialog/Title"},
        "element": {"object": "Canvas/Dialog/Image", "type": "UiImage"},
        "texture": "Snow", "skin": "Menu", "font": "Round", "clip": "Walk", "sound": "Roar",
        "points": [[0, 0, 0], [1, 0, 1]], "targets": ["Canvas", null, "Later"],
        "texts": [{"object": "Canvas/Dialog/Title", "type": "UiText"}]}}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"order": 2}}], "children": [
      {"name": "Dialog", "on": false, "children": [
        {"name": "Title", "components": [{"type": "UiText", "enabled": false, "fields": {"text": " For 5$"}}]},
        {"name": "Image", "components": [{"type": "UiImage", "fields": {"texture": null}}]}]}]},
    {"name": "Later"}
  ]
})";

// Returns the error, or nothing on success. The last argument stands in for a file path and opens
// each message, so expected texts begin with "test.json".
std::optional<std::string> load(Engine& e, const std::string& text) {
    return engine::loadSceneText(e, text, "test.json");
}

TEST(SceneLoader, RoundTripGivesLiveObjectsWithEveryKindOfValue) {
    Engine e;
    // Loading by way of the build list turns a failure into a log line instead of a return value.
    e.scenes().setBuildList({{0, "Test", [](Engine& en) { return load(en, kScene); }}});
    e.scenes().load(0);
    e.step(kStep);
    // An empty log means the load went through. The message after << is evaluated only when the
    // assertion fails, so front() is not called on an empty log.
    ASSERT_TRUE(e.log().lines().empty()) << e.log().lines().front();

    Object* probeObject = e.find("Probe");
    ASSERT_NE(probeObject, nullptr);
    EXPECT_EQ(probeObject->tag(), "Player");
    EXPECT_EQ(probeObject->localPosition(), (engine::Vec3{1, 2, 3}));
    // The angle goes from degrees to a quaternion and back, so it is compared with a tolerance,
    // unlike the values that are stored as given.
    EXPECT_NEAR(probeObject->localRotation().eulerDegrees().y, 90, 1e-3);
    EXPECT_EQ(probeObject->localScale(), (engine::Vec3{2, 2, 2}));

    const auto& p = *probeObject->get<LoaderProbe>();
    EXPECT_TRUE(p.referencesSetAtCreation);  // hooks wait until every field is in
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -7);
    // The fractions in this scene, such as 0.25 and 0.5, have exact float values, so they can be
    // compared for equality.
    EXPECT_EQ(p.speed, 0.25f);
    EXPECT_EQ(p.label, "Ride with Santa");
    EXPECT_EQ(p.offset, (engine::Vec3{0, 3, -6}));
    EXPECT_EQ(p.tint, (engine::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(p.mood, LoaderProbe::Mood::Merry);

    // References reach into switched-off children and to components, default type or named.
    Object* dialog = e.findAny("Dialog");
    // Dialog was found with findAny because it is switched off. The later checks go through this
    // pointer, hence an assertion that ends the test.
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->switchedOn());
    EXPECT_EQ(p.target.get(), dialog);
    Object* title = dialog->child("Title");
    EXPECT_EQ(p.text.get(), title->get<engine::UiText>());
    EXPECT_FALSE(title->get<engine::UiText>()->enabled());
    // The leading space has to survive: texts are taken as written, without trimming.
    EXPECT_EQ(title->get<engine::UiText>()->text, " For 5$");
    EXPECT_EQ(p.element.get(), dialog->child("Image")->get<engine::UiImage>());
    // The null in the middle keeps its place as an empty reference. Dropping it would shift Later
    // from slot 2 to slot 1.
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(p.targets[0].get(), e.find("Canvas"));
    EXPECT_EQ(p.targets[1].get(), nullptr);
    EXPECT_EQ(p.targets[2].get(), e.find("Later"));  // a reference forward in the file
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].get(), title->get<engine::UiText>());
    EXPECT_EQ(p.points, (std::vector<engine::Vec3>{{0, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(e.find("Canvas")->get<engine::Canvas>()->order, 2);

    // Assets, shared by name.
    ASSERT_TRUE(p.texture && p.skin && p.font && p.clip && p.sound);
    EXPECT_EQ(p.texture->color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(p.font->file, "round.ttf");
    EXPECT_EQ(p.font->size, 30);
    ASSERT_EQ(p.skin->customStyles.size(), 2u);
    // Styles keep the order of the file, so index 0 is "arrow". Its background is given as a
    // texture name and arrives as the texture itself, which is why the image file can be read
    // through it.
    const engine::Style& arrow = *p.skin->custom(0);
    EXPECT_EQ(arrow.name, "arrow");
    EXPECT_EQ(arrow.background->imageFile, "logo.png");
    EXPECT_EQ(arrow.textColor, (engine::Color{1, 0, 0, 1}));
    // Compares the pointers, not the contents: the style and the probe both name "Round" and must
    // share one font object.
    EXPECT_EQ(arrow.font, p.font);
    EXPECT_EQ(arrow.fontSize, 40);
    EXPECT_EQ(arrow.symbol, engine::Symbol::Right);
    // The "plain" style sets nothing but its name, so its symbol stays at the default.
    EXPECT_EQ(p.skin->custom(1)->symbol, engine::Symbol::None);
    EXPECT_EQ(p.clip->length, 1.5f);
    EXPECT_EQ(p.sound->name, "Roar");
}

struct BadScene {
    const char* text;
    const char* message;
};

// Each starts with a good object, which must not be left behind.
const BadScene kBadScenes[] = {
    {"{\"objects\": [{\"name\": \"A\"},\n  {\"name\": \"B\",}]}",
     "test.json: line 2, column 16: syntax error while parsing object key - unexpected '}'; "
     "expected string literal"},
    {"{\"objects\": [{\"name\": \"A\", \"position\": [1e999, 0, 0]}]}",
     "test.json: line 1, column 45: number overflow parsing '1e999'"},
    {"",
     "test.json: line 1, column 1: syntax error while parsing value - unexpected end of "
     "input; expected '[', '{', or a literal"},
    {"[]", "test.json: expects an object {...}, found []"},
    {R"({"objects": [{"name": "A"}], "objets": []})",
     "test.json: unknown key \"objets\" (known: assets, objects, templates)"},
    {R"({"objects": [{"name": "A"}, {"name": "B", "compnents": []}]})",
     "test.json: object \"B\": unknown key \"compnents\" (known: name, tag, on, position, "
     "rotation, scale, components, children)"},
    {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
     "test.json: object \"B\", component \"Nope\": no such component type"},
    {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "LoaderProbe", "fields": {"cout": 1}}]}]})",
     "test.json: object \"B\", component LoaderProbe, field \"cout\": no such field"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"count": "5"}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"count\": expects a whole number "
     "between -2147483648 and 2147483647, found \"5\""},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"count": 2147483648}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"count\": expects a whole number "
     "between -2147483648 and 2147483647, found 2147483648"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"speed": 1e300}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"speed\": expects a number between "
     "-3.4e38 and 3.4e38, found 1e+300"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"mood": "Grumpy"}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"mood\": expects one of Calm, Merry, "
     "found \"Grumpy\""},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"tint": [255, 0, 0, 1]}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"tint\": expects a colour [r, g, b, "
     "a] of numbers from 0 to 1, found [255,0,0,1]"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"points": [[0, 0, 0], [1, 0]]}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"points\", item 2: expects a vector "
     "[x, y, z] of numbers, found [1,0]"},
    {R"({"objects": [{"name": "A", "children": [{"name": "B"}]}, {"name": "C", "components": [{"type": "LoaderProbe", "fields": {"target": "A/Missing"}}]}]})",
     "test.json: object \"C\", component LoaderProbe, field \"target\": names no object "
     "\"A/Missing\""},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"text": {"object": "A"}}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"text\": object \"A\" carries no "
     "UiText"},
    {R"({"objects": [{"name": "A", "components": [{"type": "Canvas"}, {"type": "LoaderProbe", "fields": {"text": {"object": "A", "type": "Canvas"}}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"text\": a Canvas does not fit this "
     "field"},
    {R"({"objects": [{"name": "A", "components": [{"type": "UiImage"}, {"type": "LoaderProbe", "fields": {"element": {"object": "A"}}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"element\": needs a \"type\": this "
     "field takes components of several types"},
    {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
     "test.json: object \"A/B\": another object has the same path"},
    {R"({"objects": [{"name": "templates", "children": [{"name": "Gorilla"}]}], "templates": [{"name": "Gorilla"}]})",
     "test.json: object \"templates/Gorilla\": another object has the same path"},
    {R"({"objects": [{"name": "A"}, {"name": "A/B"}]})",
     "test.json: object 2: \"name\" expects a non-empty name without \"/\", found \"A/B\""},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "fields": {"texture": "Ice"}}]}]})",
     "test.json: object \"A\", component LoaderProbe, field \"texture\": names no texture \"Ice\""},
    {R"({"assets": {"textures": [{"name": "Ice", "image": "../../../../etc/passwd"}]}})",
     "test.json: texture \"Ice\", \"image\": expects a path inside the scenes folder, found "
     "\"../../../../etc/passwd\""},
    {R"({"assets": {"textures": [{"name": "Ice", "image": "art/../../ice.png"}]}})",
     "test.json: texture \"Ice\", \"image\": expects a path inside the scenes folder, found "
     "\"art/../../ice.png\""},
    {R"({"assets": {"fonts": [{"name": "Round", "file": "/usr/share/fonts/round.ttf"}]}})",
     "test.json: font \"Round\", \"file\": expects a path inside the scenes folder, found "
     "\"/usr/share/fonts/round.ttf\""},
    {R"({"assets": {"audioClips": [{"name": "Roar"}, {"name": "Roar"}]}, "objects": [{"name": "A"}]})",
     "test.json: audio clip \"Roar\": declared twice"},
    {R"({"assets": {"skins": [{"name": "Menu", "styles": [{"font": "Round"}]}]}, "objects": [{"name": "A"}]})",
     "test.json: skin \"Menu\", style 1, \"font\": names no font \"Round\""},
    {R"({"assets": {"skins": [{"name": "Menu", "styles": [{"symbol": "Arrow"}]}]}})",
     "test.json: skin \"Menu\", style 1, \"symbol\": expects one of None, Pause, Play, Left, "
     "Right, Close, found \"Arrow\""},
    {R"({"assets": {"animationClips": [{"name": "Walk", "length": -1}]}})",
     "test.json: animation clip \"Walk\", \"length\": expects a number of 0 or more, found -1"},
    {R"({"assets": {"textures": [{"name": "Coin", "round": "yes"}]}})",
     "test.json: texture \"Coin\", \"round\": expects true or false, found \"yes\""},
    {R"({"assets": {"audioClips": [{"name": "Bells", "notes": "E5", "tempo": 0}]}})",
     "test.json: audio clip \"Bells\", \"tempo\": expects a tempo above 0"},
    {R"({"assets": {"animationClips": [{"name": "Walk", "notes": "E5"}]}})",
     "test.json: animation clip \"Walk\": unknown key \"notes\" (known: name, length)"},
    {R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "fields": {"component": "LoaderPrbe", "operation": "Poke"}}]}]})",
     "test.json: object \"A\", component UiButton: \"component\": no component type "
     "\"LoaderPrbe\""},
    {R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "fields": {"component": "AudioSource", "operation": "Pley"}}]}]})",
     "test.json: object \"A\", component UiButton: \"operation\": AudioSource has no operation "
     "\"Pley\""},
    {R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "fields": {"component": "LoaderProbe", "operation": "Add", "argument": "two"}}]}]})",
     "test.json: object \"A\", component UiButton: \"argument\": LoaderProbe.Add expects a whole "
     "number, found \"two\""},
    {R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "fields": {"component": "Canvas", "operation": ""}}]}]})",
     "test.json: object \"A\", component UiButton: \"operation\": Canvas has no operation \"\""},
};

TEST(SceneLoader, BadInputsFailWithOneLineAndLeaveNothingBehind) {
    for (const BadScene& bad : kBadScenes) {
        // A new engine for each case, so an object left over from one failure can't hide in the
        // next.
        Engine e;
        EXPECT_EQ(load(e, bad.text), std::optional<std::string>(bad.message)) << bad.text;
        // Holds straight after the call, without a step: a failed load must not leave objects
        // waiting for a later frame either.
        EXPECT_TRUE(e.objects().empty()) << bad.text;
    }
}

TEST(SceneLoader, RefusesNestingTooDeepAndFilesTooLarge) {
    Engine e;
    // Of the 100 brackets the first 64 are accepted and the 65th is refused, hence column 65.
    EXPECT_EQ(load(e, std::string(100, '[')),
              "test.json: line 1, column 65: nested deeper than 64 levels");
    // 16 << 20 is 16777216 bytes, exactly 16 MiB, so this text is one byte over. It is only
    // spaces, yet the answer is about its size and not about missing JSON.
    EXPECT_EQ(load(e, std::string((16u << 20) + 1, ' ')), "test.json: larger than 16 MiB");
}

TEST(SceneLoader, FailedSceneLoadKeepsTheLiveScene) {
    Engine e;
    // The second scene begins with a valid object and fails on the next one, whose name is a
    // number. A loader that built objects as it read would leave Fresh in the engine.
    e.scenes().setBuildList({{0, "Good", [](Engine& en) { return load(en, kScene); }},
                             {1, "Bad", [](Engine& en) {
                                  return load(en,
                                              R"({"objects": [{"name": "Fresh"}, {"name": 5}]})");
                              }}});
    e.scenes().load(0);
    e.step(kStep);
    // Counted after the first scene is live, as the figure the failed load must not change.
    const std::size_t live = e.objects().size();
    e.scenes().load(1);
    e.step(kStep);
    // The log holds this one line, so the first load wrote nothing and the failure is reported
    // once.
    EXPECT_EQ(e.log().lines(),
              (std::vector<std::string>{"test.json: object 2: \"name\" expects a non-empty name "
                                        "without \"/\", found 5"}));
    EXPECT_EQ(e.objects().size(), live);
    EXPECT_EQ(e.findAny("Fresh"), nullptr);
    EXPECT_NE(e.find("Probe"), nullptr);
    // The index must stay with the scene that is still live, not move to the one that was asked
    // for.
    EXPECT_EQ(e.scenes().activeBuildIndex(), 0);
}

TEST(SceneLoader, TemplatesAreNeverFoundAndCopyWithTheirFields) {
    Engine e;
    // The references cross between the two lists: Spot points at the template by the path
    // "templates/Gorilla", and the template's Head points back at Spot. Both must resolve,
    // although no search by name finds the template.
    ASSERT_EQ(load(e, R"({
      "objects": [{"name": "Spot", "components": [{"type": "LoaderProbe", "fields": {"target": "templates/Gorilla"}}]}],
      "templates": [{"name": "Gorilla", "tag": "Ape", "children": [
        {"name": "Head", "components": [{"type": "LoaderProbe", "fields": {"count": 3, "target": "Spot"}}]}]}]
    })"),
              std::nullopt);
    e.step(kStep);
    EXPECT_EQ(e.find("Gorilla"), nullptr);
    EXPECT_EQ(e.findAny("Gorilla"), nullptr);
    // Children of a template are hidden from the search just as the template itself is.
    EXPECT_EQ(e.findAny("Head"), nullptr);

    // The reference is the way to reach the template, and this pointer is what gets copied below.
    Object* model = e.find("Spot")->get<LoaderProbe>()->target.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "Gorilla");
    // A step has passed since the load, and the hooks of a template's components still have not
    // run.
    EXPECT_FALSE(model->child("Head")->get<LoaderProbe>()->created());  // asleep

    // The copy takes the position given here, while name, tag, children and field values come from
    // the template.
    Object& made = e.copy(*model, {5, 0, 5}, engine::Quat::identity());
    e.step(kStep);
    // Comparing addresses shows that the search now finds the copy and still passes over the
    // template of the same name.
    EXPECT_EQ(e.find("Gorilla"), &made);
    EXPECT_EQ(made.tag(), "Ape");
    EXPECT_EQ(made.worldPosition(), (engine::Vec3{5, 0, 5}));
    const auto* head = made.child("Head")->get<LoaderProbe>();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->created());
    EXPECT_EQ(head->count, 3);
    // Spot lies outside the copied tree, so the copied reference goes on pointing at the same live
    // object.
    EXPECT_EQ(head->target.get(), e.find("Spot"));
}

// The example park (also the fuzzer's first seed) uses every platform component.
TEST(SceneLoader, ExampleParkRunsFromItsFile) {
    Engine e;
    // XP_SOURCE_DIR must expand to a string literal, because it is joined to the path at compile
    // time.
    ASSERT_EQ(engine::loadScene(e, XP_SOURCE_DIR "/tests/fuzz/corpus/scene_loader/park.json"),
              std::nullopt);
    e.step(kStep);
    auto* mainCamera = e.find("MainCamera")->get<engine::Camera>();
    auto* santaCamera = e.find("SantaCam")->get<engine::Camera>();
    // With SantaCam's camera not yet enabled the main camera is current. Enabling the other one
    // changes the answer at once, without a step between.
    EXPECT_EQ(engine::Camera::current(e), mainCamera);
    santaCamera->setEnabled(true);
    EXPECT_EQ(engine::Camera::current(e), santaCamera);
    EXPECT_EQ(e.find("MainCamera")->get<engine::FollowCamera>()->target.get(), e.find("Player"));

    auto* bells = e.find("Sleigh")->get<engine::AudioSource>();
    EXPECT_TRUE(bells->playing());
    // BuyDialog is switched on before Close is looked up and clicked. No step runs between the two
    // checks of the bells, so they stop because of these calls and not because their clip ran out.
    // An empty result from click means no error.
    e.findAny("BuyDialog")->setSwitchedOn(true);
    EXPECT_EQ(e.find("Close")->get<engine::UiButton>()->click(), std::nullopt);
    EXPECT_FALSE(bells->playing());
}

// ---- the build list -------------------------------------------------------------------------

class BuildList : public testing::Test {
  protected:
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // share this path, so each has to clear it before the next begins.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xp-build-list-" + std::to_string(::getpid()));
    // Creates the parent folder as well, so write can put files both beside the list and under
    // scenes.
    void SetUp() override { std::filesystem::create_directories(dir / "scenes"); }
    // Removes symbolic links themselves and not what they point to, so anything a test makes
    // outside this folder is left for that test to delete.
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk when write returns. An existing file is replaced, which the tests use to change a
        // scene after its list was read.
        std::ofstream(dir / name) << text;
    }
    std::string read() {
        // The result holds either an error text or the scene entries. Only the error is passed on;
        // a good list gives an empty string.
        auto list = engine::readBuildList(dir / "build.json");
        if (auto* error = std::get_if<std::string>(&list)) return *error;
        return "";
    }
};

TEST_F(BuildList, LoadsEachSceneFromItsFileBesideTheList) {
    write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    write("scenes/park.json", R"({"objects": [{"name": "Park"}]})");
    // The indices start at 1, so they differ from the positions in the list: Park is the second
    // entry and must be reported as build index 2.
    write("build.json", R"([{"index": 1, "name": "Menu", "file": "scenes/menu.json"},
                            {"index": 2, "name": "Park", "file": "scenes/park.json"}])");
    auto list = engine::readBuildList(dir / "build.json");
    // Checked first because std::get throws when the variant holds the error text instead.
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::SceneEntry>>(list));
    Engine e;
    e.scenes().setBuildList(std::get<std::vector<engine::SceneEntry>>(std::move(list)));
    e.scenes().load("Park");
    e.step(kStep);
    EXPECT_NE(e.find("Park"), nullptr);
    EXPECT_EQ(e.scenes().activeBuildIndex(), 2);

    // A scene file that went bad after the list was read fails as a load, naming its path.
    write("scenes/menu.json", R"({"objects": [{"name": "Menu", "on": 1}]})");
    // The rewritten text is what gets loaded, so the scene file is read at each load and not kept
    // from when the list was read. The failure leaves Park live, as the last check shows.
    e.scenes().load(1);
    e.step(kStep);
    EXPECT_EQ(e.log().lines(), (std::vector<std::string>{(dir / "scenes/menu.json").string() +
                                                         ": object \"Menu\", \"on\": expects true "
                                                         "or false, found 1"}));
    EXPECT_NE(e.find("Park"), nullptr);
}

TEST_F(BuildList, BadListsAreNamedPrecisely) {
    // Gives the cases a scene file that exists, so they get past the file check and fail on the
    // fault they are about. scenes/park.json is left out on purpose, for the last case.
    write("scenes/menu.json", "{}");
    const std::string list = (dir / "build.json").string();
    // Has to come before the loop, which writes the first build.json.
    EXPECT_EQ(read(), list + ": no such file");
    // Messages count entries from 1, whatever their "index" says: the second of two scenes with
    // index 0 is "entry 2".
    const std::pair<const char*, std::string> cases[] = {
        {"{}", ": expects a list [...] of scenes, found {}"},
        {R"([{"index": 0, "name": "Menu"}])", ": entry 1: needs \"file\""},
        {R"([{"index": -1, "name": "Menu", "file": "scenes/menu.json"}])",
         ": entry 1, \"index\": expects a build index of 0 or more, found -1"},
        {R"([{"index": 0, "name": "Menu", "file": "scenes/menu.json"},
             {"index": 0, "name": "Park", "file": "scenes/menu.json"}])",
         ": entry 2: another entry has index 0"},
        {R"([{"index": 0, "name": "Menu", "file": "scenes/park.json"}])",
         ": entry 1, \"file\": no such file \"" + (dir / "scenes/park.json").string() + "\""},
    };
    for (const auto& [text, message] : cases) {
        write("build.json", text);
        EXPECT_EQ(read(), list + message) << text;
    }
}

// Scene files and the files their assets name stay inside the scenes folder (the list's), by
// their paths with every link followed.
TEST_F(BuildList, NothingOutsideTheScenesFolderIsOpened) {
    namespace fs = std::filesystem;
    // A sibling whose path begins with the same characters as dir: a plain comparison of text
    // prefixes would take it for a folder inside.
    const fs::path outside = dir.string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "scene.json") << R"({"objects": [{"name": "Stolen"}]})";
    std::ofstream(outside / "font.ttf") << "not ours";
    // One link leads to a file and the next to a whole folder. Both have names inside the scenes
    // folder, so only following them shows where they end.
    fs::create_symlink(outside / "scene.json", dir / "scenes/link.json");
    fs::create_symlink(outside, dir / "scenes/out");
    const std::string list = (dir / "build.json").string();
    const std::string at = ": entry 1, \"file\": expects a file inside the scenes folder, found ";
    // The cases are an absolute path, a climb with "..", the absolute path of a file that does
    // exist, a linked file, and a plain name reached through a linked folder. Each message repeats
    // the path as the list wrote it, not the place it leads to.
    const std::pair<std::string, std::string> cases[] = {
        {"/etc/hostname", at + "\"/etc/hostname\""},
        {"../../../../etc/hostname", at + "\"../../../../etc/hostname\""},
        {(outside / "scene.json").string(), at + "\"" + (outside / "scene.json").string() + "\""},
        {"scenes/link.json", at + "\"scenes/link.json\""},
        {"scenes/out/scene.json", at + "\"scenes/out/scene.json\""},
    };
    for (const auto& [file, message] : cases) {
        // The path is pasted into the JSON without escaping, so a case must not contain quotes or
        // backslashes.
        write("build.json", R"([{"index": 0, "name": "Menu", "file": ")" + file + R"("}])");
        EXPECT_EQ(read(), list + message) << file;
    }

    // An asset's file, and a scene file swapped for a link after the list was read.
    write("scenes/menu.json",
          R"({"assets": {"fonts": [{"name": "F", "file": "scenes/out/font.ttf"}]},
                                  "objects": [{"name": "Menu"}]})");
    // Park is written after the list but before the list is read, which is enough, since a missing
    // file is noticed only on reading. The faulty font inside menu.json does not fail the list:
    // asset paths are checked when the scene loads.
    write("build.json", R"([{"index": 0, "name": "Menu", "file": "scenes/menu.json"},
                            {"index": 1, "name": "Park", "file": "scenes/park.json"}])");
    write("scenes/park.json", R"({"objects": [{"name": "Park"}]})");
    // This variable hides the fixture's read() for the rest of the test, so the helper can't be
    // called by its bare name from here on.
    auto read = engine::readBuildList(dir / "build.json");
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::SceneEntry>>(read));
    Engine e;
    e.scenes().setBuildList(std::get<std::vector<engine::SceneEntry>>(std::move(read)));
    // Loads Park once while it is still a plain file, proving that the entry is good before the
    // file is swapped.
    e.scenes().load(1);
    e.step(kStep);
    ASSERT_NE(e.find("Park"), nullptr);
    e.scenes().load(0);
    e.step(kStep);
    // The file has to go first, because create_symlink fails when the name is taken. The list in
    // the engine stays as it was read, so the check must be made again at load time.
    fs::remove(dir / "scenes/park.json");
    fs::create_symlink(outside / "scene.json", dir / "scenes/park.json");
    e.scenes().load(1);
    e.step(kStep);
    // One line for each failed load, in order: first the font, then the swapped scene. The scenes
    // folder named here is dir, where build.json lies, and not its scenes subfolder.
    EXPECT_EQ(e.log().lines(),
              (std::vector<std::string>{
                  (dir / "scenes/menu.json").string() +
                      ": font \"F\", \"file\": expects a path inside the scenes folder, found "
                      "\"scenes/out/font.ttf\"",
                  (dir / "scenes/park.json").string() + ": lies outside the scenes folder \"" +
                      dir.string() + "\""}));
    EXPECT_EQ(e.find("Stolen"), nullptr);
    // Outside dir, so TearDown would not remove it.
    fs::remove_all(outside);
}

}  // namespace

// The types that register a keyed text (UiText, UiButton) show the table's text for their key
// in the player's language; a key the table lacks, or none, leaves the scene's English.
TEST(SceneLoader, KeyedTextsShowInThePlayersLanguage) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xp-keyed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Both languages have the same keys with different texts, so a result of "Hallo" can't have
    // come from the English table.
    std::ofstream(dir / "en.json") << R"({"hi": "Hello", "go": "Go"})";
    std::ofstream(dir / "de.json") << R"({"hi": "Hallo", "go": "Los"})";
    Engine e;
    // The tables belong to this engine and are loaded before the scene, whose texts are filled
    // from them as it loads.
    ASSERT_EQ(engine::strings(e).load(dir, "de"), std::nullopt);
    // The folder can go already: the texts looked up below come from memory, not from the files.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(load(e, R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [
        {"name": "Hi", "components": [{"type": "UiText", "fields": {"text": "Hello", "textKey": "hi"}}]},
        {"name": "Go", "components": [{"type": "UiButton", "fields": {"label": "Go", "labelKey": "go"}}]},
        {"name": "New", "components": [{"type": "UiText", "fields": {"text": "New", "textKey": "new"}}]},
        {"name": "Plain", "components": [{"type": "UiText", "fields": {"text": "hi"}}]}]}]})"),
              std::nullopt);
    // Checked without a step, so the text is already in place when the load returns.
    EXPECT_EQ(e.find("Hi")->get<engine::UiText>()->text, "Hallo");
    EXPECT_EQ(e.find("Go")->get<engine::UiButton>()->label, "Los");
    // Neither table has the key "new", and the text written in the scene stands.
    EXPECT_EQ(e.find("New")->get<engine::UiText>()->text, "New");
    // The text happens to equal a key of the table but is no "textKey", so it is shown as it is.
    EXPECT_EQ(e.find("Plain")->get<engine::UiText>()->text, "hi");
}

TEST(SceneLoader, ComponentTypesTheBuildLeavesOutAreSkippedWithOneNoteLinePerScene) {
    // Writes to the registry shared by the whole process and not to one engine, so the names used
    // here must not be those of real components.
    engine::Registry::global().leaveOut("GoneAdapter", "this build has no Gone");
    engine::Registry::global().leaveOut("GoneRewarded", "this build has no Gone");
    Engine e;
    // GoneAdapter appears on two objects, once with a field nobody has described. The fields of a
    // left-out type are not checked, or this scene would fail to load.
    const char* scene = R"({"objects": [
        {"name": "Host", "components": [{"type": "GoneAdapter", "fields": {"anything": 1}},
                                        {"type": "Canvas"}],
         "children": [{"name": "Below", "components": [{"type": "GoneRewarded"},
                                                       {"type": "GoneAdapter"}]}]}]})";
    e.scenes().setBuildList({{0, "Test", [scene](Engine& en) { return load(en, scene); }}});
    e.scenes().load(0);
    e.step(kStep);
    // Each type is listed once, in the order first met, although GoneAdapter occurs twice. The two
    // types share their reason, and it is printed a single time.
    EXPECT_EQ(e.log().lines(), std::vector<std::string>{"test.json: left out GoneAdapter, "
                                                        "GoneRewarded (this build has no Gone)"});
    ASSERT_NE(e.find("Below"), nullptr);
    // Only the Canvas remains on Host. Below has lost both its components and still exists as an
    // object.
    EXPECT_EQ(e.find("Host")->components().size(), 1u);
    // A type that is neither registered nor left out still fails the load.
    EXPECT_EQ(load(e, R"({"objects": [{"name": "X", "components": [{"type": "Unheard"}]}]})"),
              "test.json: object \"X\", component \"Unheard\": no such component type");
}
