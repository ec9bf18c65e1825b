/*
 * Turns JSON text into live engine objects, and reads a table of texts and a build list of scenes
 * through the same helpers. A scene load has three stages: the text is bounded and parsed into a
 * tree, the tree is checked into a plan of objects, components and values, and the plan is carried
 * out on the engine. A fault in the first two stages is thrown as one line, caught in the public
 * function and returned, so the engine has been given no object by then. Until the objects exist,
 * references are held as indices into the plan.
 */
#include "engine/scene_io/SceneLoader.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/Strings.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Bounds that keep every input cheap to refuse: the tree is walked recursively, so nesting is
// capped before parsing, and so is the size.
constexpr int kMaxDepth = kMaxJsonDepth;
constexpr std::size_t kMaxMiB = 16;
// Shifting by 20 multiplies by 1048576, so 16 MiB is 16777216 bytes. The limit is inclusive: a
// text of exactly this size is still read.
constexpr std::size_t kMaxBytes = kMaxMiB << 20;
constexpr std::size_t kMaxShown = kMaxQuoted;  // characters of a faulty value in a message
constexpr std::size_t kMaxMessage = 200;       // characters of a parser message

// A load stops at its first fault. Nothing has been made by then: the line travels up as this.
struct Fault {
    // Ready to show: the place, a colon and what is wrong, joined in fail(). The public functions
    // return it as it stands.
    std::string line;
};

// Marked noreturn so that the checks can end in it without a return value of their own, as name()
// does on its last line.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw Fault{where + ": " + what};
}

// A value as it stands in the file, short and on one line (control characters escaped).
std::string shown(const Json& v) {
    // Invalid UTF-8 is replaced because dump() throws on it by default, and that exception is no
    // Fault, so the handlers here would not catch it. Parsed text is valid UTF-8, but a path
    // quoted through inQuotes() may not be.
    return excerpt(v.dump(-1, ' ', false, Json::error_handler_t::replace), kMaxShown);
}
// Wrapping the text as a JSON value gives it the same quotes, escapes and length limit as a value
// from the file.
std::string inQuotes(const std::string& s) {
    return shown(Json(s));
}

// ---- parsing --------------------------------------------------------------------------------

// "line L, column C" of the byte at index (both counted from 1).
std::string position(std::string_view text, std::size_t index) {
    // An index past the end is pulled back to the end, so a fault at the end of the text still
    // gets a position.
    index = std::min(index, text.size());
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < index; ++i)
        if (text[i] == '\n') {
            ++line;
            start = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(index - start + 1);
}

// Builds the tree, keeping where a syntax error happened (the parser's own exceptions carry no
// position for every kind of error).
class TreeReader final : public nlohmann::json_sax<Json> {
  public:
    // Passing false keeps the tree builder from throwing, so errors come back as a false result.
    // The builder writes into root by reference, so root must outlive this reader.
    explicit TreeReader(Json& root) : dom_(root, false) {}

    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override {
        return dom_.number_float(v, s);
    }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override { return dom_.start_object(n); }
    // A key repeated in one object is no error here: the tree keeps the value that comes last.
    bool key(string_t& k) override { return dom_.key(k); }
    bool end_object() override { return dom_.end_object(); }
    bool start_array(std::size_t n) override { return dom_.start_array(n); }
    bool end_array() override { return dom_.end_array(); }
    // Called by the parser instead of throwing. The message is copied because the exception
    // belongs to the parser, and returning false ends the parse.
    bool parse_error(std::size_t at, const std::string&,
                     const nlohmann::detail::exception& e) override {
        at_ = at;
        what_ = e.what();
        return false;
    }

    // Count of bytes read when the error came up; it stays 0 if parse_error() was not called.
    std::size_t at() const { return at_; }
    // The parser's words without its tag and its own position.
    std::string what() const {
        std::string s = what_;
        if (auto p = s.find("] "); p != std::string::npos) s.erase(0, p + 2);
        if (s.starts_with("parse error"))
            if (auto p = s.find(": "); p != std::string::npos) s.erase(0, p + 2);
        return excerpt(s, kMaxMessage);
    }

  private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::size_t at_ = 0;
    std::string what_;
};

// Size and nesting are tested on the raw text, before a tree exists, since both building a deep
// tree and walking it cost in proportion. The returned tree holds its own copies, so the text may
// go away afterwards.
Json parse(std::string_view text, const std::string& file) {
    if (text.size() > kMaxBytes) fail(file, "larger than " + std::to_string(kMaxMiB) + " MiB");
    if (const std::size_t deep = jsonTooDeep(text); deep != std::string_view::npos)
        fail(file + ": " + position(text, deep),
             "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Declared before the reader, which fills it by reference. The count of bytes read can be 0,
    // and then 0 is used as the index, because subtracting 1 from an unsigned 0 would wrap to a
    // huge number.
    Json root;
    TreeReader reader(root);
    // The parser reports the count of bytes read; the fault is the last of them.
    if (!Json::sax_parse(text, &reader))
        fail(file + ": " + position(text, reader.at() ? reader.at() - 1 : 0), reader.what());
    return root;
}

std::string readFile(const std::filesystem::path& file) {
    std::string text;
    // readFileText() hands back a reason when it fails; turning it into a Fault gives callers one
    // way of failing for both reading and parsing.
    if (auto why = readFileText(file, kMaxBytes, text)) fail(file.string(), *why);
    return text;
}

// ---- plain values ---------------------------------------------------------------------------

const Json* member(const Json& j, const char* key) {
    // find() on anything but an object gives end(), so a missing key and a value that is no object
    // both yield null. The pointer leads into the tree and lives no longer than it.
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// An object {...} holding only the keys named.
void expectObject(const Json& j, std::initializer_list<const char*> keys,
                  const std::string& where) {
    if (!j.is_object()) fail(where, "expects an object {...}, found " + shown(j));
    // The tree keeps the keys of an object sorted, so of several unknown keys the alphabetically
    // first is named, not the first in the file. Refusing unknown keys turns a misspelt optional
    // key into an error instead of a silent default.
    for (const auto& item : j.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) != keys.end()) continue;
        std::string known;
        for (const char* k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        fail(where, "unknown key " + inQuotes(item.key()) + " (known: " + known + ")");
    }
}

// Tests presence alone: a key written with null passes here and is left to the type check that
// follows.
const Json& required(const Json& j, const char* key, const std::string& where) {
    const Json* v = member(j, key);
    if (!v) fail(where, "needs \"" + std::string(key) + "\"");
    return *v;
}

bool boolean(const Json& v, const std::string& where) {
    if (!v.is_boolean()) fail(where, "expects true or false, found " + shown(v));
    return v.get<bool>();
}

// The parser stores a number without a minus sign, fraction or exponent as unsigned, a negative
// one as signed, and 3.0 or 1e2 as floating point. The last kind matches neither branch and is
// refused, even when its value is whole.
int wholeNumber(const Json& v, const std::string& where) {
    bool fits = false;
    // Unsigned has to be asked first, because is_number_integer() is true for unsigned values too.
    // Read as signed, 18446744073709551615 would turn into -1 and pass the range test.
    if (v.is_number_unsigned())
        fits = v.get<std::uint64_t>() <= INT_MAX;
    else if (v.is_number_integer())
        fits = v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits)
        fail(where, "expects a whole number between " + std::to_string(INT_MIN) + " and " +
                        std::to_string(INT_MAX) + ", found " + shown(v));
    // The value is known to lie in the range of int here, so neither conversion can change it.
    return static_cast<int>(v.get<std::int64_t>());
}

std::optional<float> asFloat(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // Written as a negated "<=" so that a NaN, for which each comparison is false, is refused as
    // well. A value such as 1e39 is a valid double but too large for a float, and converting it
    // would be undefined.
    if (!(std::abs(d) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

float number(const Json& v, const std::string& where) {
    const auto f = asFloat(v);
    if (!f) fail(where, "expects a number between -3.4e38 and 3.4e38, found " + shown(v));
    return *f;
}

// The sign is tested after the conversion to float, so a negative number too small for a float
// arrives as -0 and passes.
float atLeastZero(const Json& v, const std::string& where) {
    const float f = number(v, where);
    if (f < 0) fail(where, "expects a number of 0 or more, found " + shown(v));
    return f;
}

// Returns a reference into the tree, not a copy; a caller that outlives the tree must copy it.
const std::string& text(const Json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "expects a text in quotes, found " + shown(v));
    return v.get_ref<const std::string&>();
}

// Whether `path`, every link in it followed, lies inside `folder` (a missing tail is taken as
// written).
bool inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ec;
    // The folder must exist, since canonical() reports an error otherwise and the answer is then
    // no. The path may be missing in its last parts, which weakly_canonical() allows.
    const auto base = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    const auto full = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares whole path parts, not characters: with the base /game/scenes, the path
    // /game/scenes/a.json matches both named parts and is inside, while /game/scenes2/a.json
    // differs at "scenes2". The folder itself counts as inside.
    return std::mismatch(base.begin(), base.end(), full.begin(), full.end()).first == base.end();
}

// The index of one of the names.
int choice(const std::vector<std::string>& names, const Json& v, const std::string& where) {
    // A value that is no string is sent straight to end(), so it gets the same message as an
    // unknown name. The result is the position in the list, so the order of names decides what a
    // caller gets: for A, B, C the text "C" gives 2.
    const auto it =
        v.is_string() ? std::find(names.begin(), names.end(), v.get<std::string>()) : names.end();
    if (it == names.end()) {
        std::string choices;
        for (const auto& n : names) choices += (choices.empty() ? "" : ", ") + n;
        fail(where, "expects one of " + choices + ", found " + shown(v));
    }
    return static_cast<int>(it - names.begin());
}

// Objects are named without a slash because their paths are joined with it: an object "a/b" could
// not be told from a child "b" of "a". Assets and build entries are looked up or listed by the
// whole name and may contain one.
const std::string& name(const Json& j, const std::string& where, bool slashAllowed) {
    const Json* v = member(j, "name");
    // Null stands for both a missing name and one that is no string; v still tells the two apart
    // for the message.
    const std::string* s = v && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
    if (s && !s->empty() && (slashAllowed || s->find('/') == std::string::npos)) return *s;
    fail(where, std::string("\"name\" expects a non-empty name") +
                    (slashAllowed ? "" : " without \"/\"") + ", found " +
                    (v ? shown(*v) : "nothing"));
}

// Three or four numbers; nullopt when v is not such a list.
template <std::size_t N>
std::optional<std::array<float, N>> numbers(const Json& v) {
    // The length must match exactly, so a colour without its alpha is refused and not filled in.
    // One element that is no number, or does not fit a float, rejects the whole list.
    if (!v.is_array() || v.size() != N) return std::nullopt;
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto f = asFloat(v[i]);
        if (!f) return std::nullopt;
        out[i] = *f;
    }
    return out;
}

Vec3 vector(const Json& v, const std::string& where) {
    const auto n = numbers<3>(v);
    if (!n) fail(where, "expects a vector [x, y, z] of numbers, found " + shown(v));
    return {(*n)[0], (*n)[1], (*n)[2]};
}

Color colour(const Json& v, const std::string& where) {
    const auto n = numbers<4>(v);
    if (!n || std::any_of(n->begin(), n->end(), [](float f) { return f < 0 || f > 1; }))
        fail(where, "expects a colour [r, g, b, a] of numbers from 0 to 1, found " + shown(v));
    return {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

// ---- the scene ------------------------------------------------------------------------------

template <class A>
using Table = std::map<std::string, std::shared_ptr<const A>, std::less<>>;

// A field value checked against its type. References name entries of the plan; they become
// live references once every object exists.
struct Value {
    // Plain covers each value that is complete after checking, assets included. Object and
    // Component hold indices into the plan, and List holds further Values, each with a kind of its
    // own.
    enum class Kind { Plain, Object, Component, List } kind = Kind::Plain;
    FieldValue plain;
    int object = -1;  // -1: a null reference
    // Index into the components of the planned object; it has a meaning only when object is not
    // -1.
    std::size_t component = 0;
    std::vector<Value> items;
};

// Filled in two steps: readComponents() sets all but values, and check() adds those once the paths
// of all objects are known.
struct PlannedComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    // Points into the parsed tree, so the tree must live until check() is done. Null when the file
    // gives no "fields"; build() uses values instead.
    const Json* fields = nullptr;
    // The place named in messages, kept because faults in fields and notes are reported long after
    // the entry was read.
    std::string where;
    std::vector<std::pair<const FieldInfo*, Value>> values;
};

struct PlannedObject {
    std::string name, tag, path, where;
    // Index into the list of planned objects, -1 for a top-level entry. It is smaller than the
    // object's own index, since a parent is added before its children are read.
    int parent = -1;
    bool on = true;
    bool isTemplate = false;  // a template's root
    Vec3 position, rotation, scale{1, 1, 1};
    std::vector<PlannedComponent> components;
    // Maps a type to its lowest index in components; later components of the same type do not
    // replace it.
    std::map<const TypeInfo*, std::size_t> firstOfType;  // what a component reference finds
};

// Checks a whole scene into a plan, then makes it. Checking throws a Fault at the first problem;
// making cannot fail.
class Scene {
  public:
    // Assets are read from `folder` (none: their paths are only checked as written); texts with a
    // key show in the language of `strings`.
    Scene(std::string file, std::filesystem::path folder, const Strings& strings)
        : file_(std::move(file)), folder_(std::move(folder)), strings_(strings) {}

    void check(const Json& root);
    void build(Engine& engine) const;
    // "FILE: left out A, B (why)" for the component types this build has not; none without.
    std::optional<std::string> leftOutNote() const;

  private:
    template <class A, class F>
    void readAssets(const Json& assets, const char* key, const char* kind, Table<A>& table,
                    F&& fill);
    void readAssets(const Json& assets);
    const std::string& assetFile(const Json& v, const std::string& where) const;
    Style readStyle(const Json& j, const std::string& where) const;
    void collect(const Json& j, int parent, bool isTemplate, const std::string& at);
    void readComponents(int index, const Json& list);
    Value value(const FieldType& type, const Json& v, const std::string& where) const;
    Value componentRef(const FieldType& type, const Json& v, const std::string& where) const;
    int resolve(const std::string& path, const std::string& where) const;
    template <class A>
    std::shared_ptr<const A> asset(const Table<A>& table, const char* kind, const Json& v,
                                   const std::string& where) const;
    FieldValue realize(const Value& v, const std::vector<Object*>& made) const;

    std::string file_;
    std::filesystem::path folder_;
    // Held by reference and used in both check() and build(), so the caller must keep it alive for
    // the whole load.
    const Strings& strings_;
    // One table for each kind, so a texture and a font may share a name. The assets are shared and
    // const: fields that name the same asset point at one instance, which can live on after this
    // Scene.
    Table<Texture> textures_;
    Table<Font> fonts_;
    Table<Skin> skins_;
    Table<AnimationClip> animationClips_;
    Table<AudioClip> audioClips_;
    std::vector<PlannedObject> objects_;          // parents before their children, templates last
    std::map<std::string, std::string> leftOut_;  // component types this build has not, and why
    // From the full path of an object to its index in objects_. It keeps paths unique and lets
    // resolve() find a target wherever it stands in the file.
    std::map<std::string, int, std::less<>> paths_;
};

// A file an asset is drawn from: relative, and inside the scenes folder it is read from, also
// once links are followed.
const std::string& Scene::assetFile(const Json& v, const std::string& where) const {
    // Tested in normal form, so "a/../b.png" becomes "b.png" and passes, while "a/../../b.png"
    // becomes "../b.png" and is refused. The emptiness test comes before the first part is read,
    // and the root test before the join, because joining an absolute path would replace the
    // folder. The text is returned as written, not normalised.
    const std::string& file = text(v, where);
    const std::filesystem::path normal = std::filesystem::path(file).lexically_normal();
    if (normal.has_root_path() || (!normal.empty() && *normal.begin() == "..") ||
        (!folder_.empty() && !inside(folder_, folder_ / normal)))
        fail(where, "expects a path inside the scenes folder, found " + shown(v));
    return file;
}

// Works in two passes, because a field may name an object that comes later in the file: first
// assets and all objects are read and paths_ is filled, then the fields are checked against them.
// Each of the three top-level keys may be missing.
void Scene::check(const Json& root) {
    expectObject(root, {"assets", "objects", "templates"}, file_);
    if (const Json* a = member(root, "assets")) readAssets(*a);
    // Objects go first and templates second, which puts the templates at the end of objects_.
    for (const bool templates : {false, true}) {
        const std::string key = templates ? "templates" : "objects";
        const Json* list = member(root, key.c_str());
        if (!list) continue;
        if (!list->is_array())
            fail(file_ + ": \"" + key + "\"", "expects a list [...], found " + shown(*list));
        for (std::size_t i = 0; i < list->size(); ++i)
            collect((*list)[i], -1, templates,
                    (templates ? "template " : "object ") + std::to_string(i + 1));
    }
    // Every path is known now, so references can be checked.
    for (auto& o : objects_)
        for (auto& c : o.components) {
            // With no "fields" entry the component stays as create() makes it, and the type's own
            // check further down is not asked.
            if (!c.fields) continue;
            for (const auto& item : c.fields->items()) {
                const std::string at = c.where + ", field " + inQuotes(item.key());
                // Looked up by the name in the file; the FieldInfo found here is kept with the
                // value, and build() sets the field through it without a second lookup.
                const FieldInfo* f = c.type->field(item.key());
                if (!f) fail(at, "no such field");
                // Values are stored in the sorted order of the keys, so build() sets fields in
                // that order and not in the order of the file.
                c.values.emplace_back(f, value(f->type, item.value(), at));
            }
            if (c.type->check) {
                // The type's rule can only judge a component, so a throwaway one is made and given
                // the checked values. References are not set on it, as no live object exists yet;
                // for those fields the rule sees what create() left. An empty list is set whatever
                // its element type, because a test over no items holds.
                const auto probe = c.type->create();
                for (const auto& [f, v] : c.values)
                    if (v.kind == Value::Kind::Plain) {
                        f->set(*probe, v.plain);
                    } else if (v.kind == Value::Kind::List &&
                               std::all_of(v.items.begin(), v.items.end(), [](const Value& i) {
                                   return i.kind == Value::Kind::Plain;
                               })) {  // a list of numbers, say, is checked too
                        FieldList items;
                        for (const Value& i : v.items) items.push_back(i.plain);
                        f->set(*probe, {std::move(items)});
                    }
                if (auto error = c.type->check(*probe)) fail(c.where, *error);
            }
        }
}

template <class A, class F>
void Scene::readAssets(const Json& assets, const char* key, const char* kind, Table<A>& table,
                       F&& fill) {
    // A missing list leaves the table empty and is no fault; a name that refers to it later fails
    // in asset().
    const Json* list = member(assets, key);
    if (!list) return;
    if (!list->is_array())
        fail(file_ + ": \"assets\", \"" + key + "\"",
             "expects a list [...], found " + shown(*list));
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& j = (*list)[i];
        std::string at = file_ + ": " + kind + " " + std::to_string(i + 1);
        if (!j.is_object()) fail(at, "expects an object {...}, found " + shown(j));
        auto made = std::make_shared<A>();
        // The name is read before the other keys so that messages can change from a number to a
        // name: "texture 2" until here, the quoted name afterwards.
        made->name = name(j, at, true);
        at = file_ + ": " + kind + " " + inQuotes(made->name);
        fill(j, *made, at);
        // emplace() leaves an existing entry alone and reports false, which shows the duplicate.
        // The entry has been filled by now, so a fault inside a repeated asset is reported ahead
        // of the repetition.
        if (!table.emplace(made->name, std::move(made)).second) fail(at, "declared twice");
    }
}

void Scene::readAssets(const Json& a) {
    expectObject(a, {"textures", "fonts", "skins", "animationClips", "audioClips"},
                 file_ + ": \"assets\"");
    // Textures and fonts first: skins name them.
    readAssets(a, "textures", "texture", textures_,
               [this](const Json& j, Texture& t, const std::string& at) {
                   expectObject(j, {"name", "color", "image", "text", "textKey", "round"}, at);
                   if (const Json* v = member(j, "color")) t.color = colour(*v, at + ", \"color\"");
                   if (const Json* v = member(j, "image"))
                       t.imageFile = assetFile(*v, at + ", \"image\"");
                   if (const Json* v = member(j, "text")) t.text = text(*v, at + ", \"text\"");
                   // Has to follow "text": the lookup is given the text read just before along
                   // with the key, and its result takes that text's place.
                   if (const Json* v = member(j, "textKey"))
                       t.text = strings_.text(text(*v, at + ", \"textKey\""), t.text);
                   if (const Json* v = member(j, "round"))
                       t.round = boolean(*v, at + ", \"round\"");
               });
    readAssets(a, "fonts", "font", fonts_, [this](const Json& j, Font& f, const std::string& at) {
        expectObject(j, {"name", "file", "size"}, at);
        if (const Json* v = member(j, "file")) f.file = assetFile(*v, at + ", \"file\"");
        // Without "size" the value a new Font starts with remains; a written size must be at least
        // 1.
        if (const Json* v = member(j, "size")) {
            f.size = wholeNumber(*v, at + ", \"size\"");
            if (f.size < 1)
                fail(at + ", \"size\"", "expects a size of 1 or more, found " + shown(*v));
        }
    });
    readAssets(a, "skins", "skin", skins_, [this](const Json& j, Skin& s, const std::string& at) {
        expectObject(j, {"name", "styles"}, at);
        const Json* styles = member(j, "styles");
        if (!styles) return;
        if (!styles->is_array())
            fail(at + ", \"styles\"", "expects a list [...], found " + shown(*styles));
        // Styles are appended in file order, and a fault names them by position counted from 1,
        // since a style need not have a name.
        for (std::size_t i = 0; i < styles->size(); ++i)
            s.customStyles.push_back(
                readStyle((*styles)[i], at + ", style " + std::to_string(i + 1)));
    });
    const auto readClip = [](const Json& j, auto& c, const std::string& at) {
        expectObject(j, {"name", "length"}, at);
        if (const Json* v = member(j, "length")) c.length = atLeastZero(*v, at + ", \"length\"");
    };
    readAssets(a, "animationClips", "animation clip", animationClips_, readClip);
    readAssets(a, "audioClips", "audio clip", audioClips_,
               [](const Json& j, AudioClip& c, const std::string& at) {
                   expectObject(j, {"name", "length", "notes", "instrument", "tempo"}, at);
                   if (const Json* v = member(j, "length"))
                       c.length = atLeastZero(*v, at + ", \"length\"");
                   if (const Json* v = member(j, "notes")) c.notes = text(*v, at + ", \"notes\"");
                   if (const Json* v = member(j, "instrument"))
                       c.instrument = text(*v, at + ", \"instrument\"");
                   if (const Json* v = member(j, "tempo")) {
                       c.tempo = atLeastZero(*v, at + ", \"tempo\"");
                       // Tested on the float, so a tempo such as 1e-60, which is above 0 in the
                       // file but becomes 0 as a float, is refused too.
                       if (c.tempo == 0) fail(at + ", \"tempo\"", "expects a tempo above 0");
                   }
               });
}

// Looks up textures and fonts by name, so both tables must be full before the first skin is read.
// Keys that are missing leave the value a new Style starts with.
Style Scene::readStyle(const Json& j, const std::string& at) const {
    expectObject(j, {"name", "background", "textColor", "font", "fontSize", "icon", "symbol"}, at);
    Style s;
    if (const Json* v = member(j, "name")) s.name = text(*v, at + ", \"name\"");
    if (const Json* v = member(j, "background"))
        s.background = asset(textures_, "texture", *v, at + ", \"background\"");
    if (const Json* v = member(j, "textColor")) s.textColor = colour(*v, at + ", \"textColor\"");
    if (const Json* v = member(j, "icon"))
        s.icon = asset(textures_, "texture", *v, at + ", \"icon\"");
    if (const Json* v = member(j, "font")) s.font = asset(fonts_, "font", *v, at + ", \"font\"");
    if (const Json* v = member(j, "fontSize")) {
        s.fontSize = wholeNumber(*v, at + ", \"fontSize\"");
        // Zero is accepted here, unlike in a font's own "size", which starts at 1.
        if (s.fontSize < 0)
            fail(at + ", \"fontSize\"", "expects a size of 0 or more, found " + shown(*v));
    }
    // The position in symbolNames() is cast straight to Symbol, so that list must keep the order
    // of the enum.
    if (const Json* v = member(j, "symbol"))
        s.symbol = static_cast<Symbol>(choice(symbolNames(), *v, at + ", \"symbol\""));
    return s;
}

// Adds one object to the plan and then calls itself for each child. The depth is bounded by the
// nesting limit applied in parse(), so the recursion needs no limit of its own.
void Scene::collect(const Json& j, int parent, bool isTemplate, const std::string& at) {
    const std::string entry = file_ + ": " + at;
    if (!j.is_object()) fail(entry, "expects an object {...}, found " + shown(j));
    PlannedObject o;
    // Read ahead of the key check, because the path built from it is what later messages name the
    // object by.
    o.name = name(j, entry, false);
    o.parent = parent;
    // The flag is handed down to children for their paths, but is stored just on the root, which
    // is the one build() turns into a template.
    o.isTemplate = isTemplate && parent < 0;
    // A child "Wheel" of the template "Car" gets "templates/Car/Wheel". An ordinary object
    // "templates" with a child "Car" would reach the same path as that template, and the
    // uniqueness test below refuses the second.
    o.path = parent >= 0 ? objects_[parent].path + "/" + o.name
                         : (isTemplate ? "templates/" : "") + o.name;
    o.where = file_ + ": object " + inQuotes(o.path);
    expectObject(j,
                 {"name", "tag", "on", "position", "rotation", "scale", "components", "children"},
                 o.where);
    if (const Json* v = member(j, "tag")) o.tag = text(*v, o.where + ", \"tag\"");
    if (const Json* v = member(j, "on")) o.on = boolean(*v, o.where + ", \"on\"");
    if (const Json* v = member(j, "position")) o.position = vector(*v, o.where + ", \"position\"");
    if (const Json* v = member(j, "rotation")) o.rotation = vector(*v, o.where + ", \"rotation\"");
    if (const Json* v = member(j, "scale")) o.scale = vector(*v, o.where + ", \"scale\"");

    // Taken before the object is added, so it is the position the object is about to get, for
    // paths_ as well as for its children.
    const int index = static_cast<int>(objects_.size());
    // Siblings need different names, as do top-level objects: a path has to lead to one object or
    // references would be ambiguous.
    if (!paths_.emplace(o.path, index).second) fail(o.where, "another object has the same path");
    // Copied because o is moved away next, and a reference into objects_ would dangle once a child
    // makes the vector grow.
    const std::string where = o.where, path = o.path;
    objects_.push_back(std::move(o));
    if (const Json* v = member(j, "components")) readComponents(index, *v);
    if (const Json* v = member(j, "children")) {
        if (!v->is_array())
            fail(where + ", \"children\"", "expects a list [...], found " + shown(*v));
        for (std::size_t i = 0; i < v->size(); ++i)
            collect((*v)[i], index, isTemplate,
                    "object " + inQuotes(path) + ", child " + std::to_string(i + 1));
    }
}

// Types come out sorted by name, each once. A reason that already occurs in the text is not added
// again, so several types with one reason share it; different reasons are parted by semicolons.
std::optional<std::string> Scene::leftOutNote() const {
    if (leftOut_.empty()) return std::nullopt;
    std::string names, why;
    for (const auto& [name, reason] : leftOut_) {
        names += (names.empty() ? "" : ", ") + name;
        if (why.find(reason) == std::string::npos) why += (why.empty() ? "" : "; ") + reason;
    }
    return file_ + ": left out " + names + " (" + why + ")";
}

// Takes the index of the object, not a reference, and goes back to objects_ for each entry it
// stores.
void Scene::readComponents(int index, const Json& list) {
    const std::string where = objects_[index].where;
    if (!list.is_array())
        fail(where + ", \"components\"", "expects a list [...], found " + shown(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        const std::string at = where + ", component " + std::to_string(i + 1);
        if (!c.is_object()) fail(at, "expects an object {...}, found " + shown(c));
        const Json* type = member(c, "type");
        if (!type || !type->is_string())
            fail(at, "\"type\" expects a component type name, found " +
                         (type ? shown(*type) : "nothing"));
        PlannedComponent planned;
        planned.type = Registry::global().find(type->get_ref<const std::string&>());
        if (!planned.type) {
            // A type known to be left out skips the entry instead of failing the load; its other
            // keys are not looked at. The entry takes no place in the plan, so component indices
            // count just those kept, while the number in a message counts the entries of the list.
            if (const std::string* why =
                    Registry::global().leftOut(type->get_ref<const std::string&>())) {
                leftOut_.emplace(type->get<std::string>(), *why);
                continue;
            }
        }
        // Still has to work for an unknown type, which the next line reports: then the name is
        // quoted from the file.
        planned.where = where + ", component " +
                        (planned.type ? planned.type->name : inQuotes(type->get<std::string>()));
        if (!planned.type) fail(planned.where, "no such component type");
        // Compares the object's own name, not its path, so the object may sit anywhere in the
        // tree.
        if (!planned.type->onlyOn.empty() && objects_[index].name != planned.type->onlyOn)
            fail(planned.where, planned.type->onlyOnWhy);
        expectObject(c, {"type", "enabled", "fields"}, planned.where);
        if (const Json* v = member(c, "enabled"))
            planned.enabled = boolean(*v, planned.where + ", \"enabled\"");
        if (const Json* v = member(c, "fields")) {
            if (!v->is_object())
                fail(planned.where + ", \"fields\"", "expects an object {...}, found " + shown(*v));
            planned.fields = v;
        }
        PlannedObject& o = objects_[index];
        // Must come before the component is added, while size() is still its future index. A
        // second component of the same type leaves the entry unchanged: with one type at 0 and 2,
        // a reference finds 0.
        o.firstOfType.emplace(planned.type, o.components.size());
        o.components.push_back(std::move(planned));
    }
}

// Turns one field of the file into a checked Value, steered by the declared kind alone. Since it
// looks up paths and assets, it can run only after both have been read in full.
Value Scene::value(const FieldType& type, const Json& v, const std::string& where) const {
    Value out;
    switch (type.kind) {
        case FieldKind::Bool:
            out.plain.value = boolean(v, where);
            break;
        case FieldKind::Int:
            out.plain.value = wholeNumber(v, where);
            break;
        case FieldKind::Float:
            out.plain.value = number(v, where);
            break;
        case FieldKind::String:
            out.plain.value = text(v, where);
            break;
        case FieldKind::Vec3:
            out.plain.value = vector(v, where);
            break;
        case FieldKind::Color:
            out.plain.value = colour(v, where);
            break;
        case FieldKind::Enum:
            out.plain.value = choice(type.enumNames, v, where);
            break;
        case FieldKind::Object:
            // Set before the null test, so that a null becomes an empty object reference in
            // realize() and not a plain value. Its index then stays -1.
            out.kind = Value::Kind::Object;
            if (v.is_null()) break;
            if (!v.is_string()) fail(where, "expects an object path or null, found " + shown(v));
            out.object = resolve(v.get<std::string>(), where);
            break;
        case FieldKind::Component:
            return componentRef(type, v, where);
        case FieldKind::Texture:
            // Assets count as plain: the shared pointer is final already, and null in the file
            // gives a null pointer.
            out.plain.value = asset(textures_, "texture", v, where);
            break;
        case FieldKind::Skin:
            out.plain.value = asset(skins_, "skin", v, where);
            break;
        case FieldKind::Font:
            out.plain.value = asset(fonts_, "font", v, where);
            break;
        case FieldKind::AnimationClip:
            out.plain.value = asset(animationClips_, "animation clip", v, where);
            break;
        case FieldKind::AudioClip:
            out.plain.value = asset(audioClips_, "audio clip", v, where);
            break;
        case FieldKind::List: {
            if (!v.is_array()) fail(where, "expects a list [...], found " + shown(v));
            out.kind = Value::Kind::List;
            // The copy keeps the names of an enum and the component type of the list's own
            // description, so items are checked by the same rules as a single field of that kind.
            FieldType item = type;
            item.kind = type.element;
            for (std::size_t i = 0; i < v.size(); ++i)
                out.items.push_back(value(item, v[i], where + ", item " + std::to_string(i + 1)));
            break;
        }
    }
    return out;
}

// Accepts null, an object with "object" alone, or one with "object" and "type". Like a plain
// object reference it ends in indices, with null leaving object at -1.
Value Scene::componentRef(const FieldType& type, const Json& v, const std::string& where) const {
    Value out;
    out.kind = Value::Kind::Component;
    if (v.is_null()) return out;
    const Json* object = v.is_object() ? member(v, "object") : nullptr;
    const Json* named = v.is_object() ? member(v, "type") : nullptr;
    // The count of keys rules out strangers: an object with "object" and a misspelt "type" has two
    // keys where one is expected, and fails.
    if (!object || !object->is_string() || (named && !named->is_string()) ||
        v.size() != (named ? 2u : 1u))
        fail(where,
             R"(expects {"object": path, "type": component type} or null, found )" + shown(v));
    // Null when the field's component name is not a registered type; the file must then say which
    // type is meant.
    const TypeInfo* declared = Registry::global().find(type.component);
    const TypeInfo* wanted = declared;
    if (named) {
        wanted = Registry::global().find(named->get_ref<const std::string&>());
        if (!wanted) fail(where, "names no component type " + shown(*named));
        // A type other than the declared one must derive from it: try one made for the purpose.
        if (wanted != declared && (!type.accepts || !type.accepts(*wanted->create())))
            fail(where, "a " + wanted->name + " does not fit this field");
    } else if (!declared) {
        fail(where, "needs a \"type\": this field takes components of several types");
    }
    out.object = resolve(object->get<std::string>(), where);
    const PlannedObject& target = objects_[out.object];
    // Looks for the exact type, not for derived ones. If the object carries just a type derived
    // from the declared one, the file has to name that type to reach it.
    const auto it = target.firstOfType.find(wanted);
    if (it == target.firstOfType.end())
        fail(where, "object " + inQuotes(target.path) + " carries no " + wanted->name);
    out.component = it->second;
    return out;
}

// Needs the full path from the top, with "templates/" in front for a template. A path that leads
// nowhere is a fault; null is dealt with by the callers.
int Scene::resolve(const std::string& path, const std::string& where) const {
    const auto it = paths_.find(path);
    if (it == paths_.end()) fail(where, "names no object " + inQuotes(path));
    return it->second;
}

template <class A>
std::shared_ptr<const A> Scene::asset(const Table<A>& table, const char* kind, const Json& v,
                                      const std::string& where) const {
    // Null is a valid choice and means no asset; a name that is not in the table is a fault.
    if (v.is_null()) return nullptr;
    if (!v.is_string())
        fail(where, std::string("expects the name of a ") + kind + " or null, found " + shown(v));
    const auto it = table.find(v.get_ref<const std::string&>());
    if (it == table.end()) fail(where, std::string("names no ") + kind + " " + shown(v));
    return it->second;
}

// The counterpart of value(): indices become live references through made, which runs parallel to
// objects_. It must be complete, since a target may have any index.
FieldValue Scene::realize(const Value& v, const std::vector<Object*>& made) const {
    switch (v.kind) {
        case Value::Kind::Plain:
            return v.plain;
        case Value::Kind::Object:
            return {v.object < 0 ? ObjectRef() : made[v.object]->ref()};
        case Value::Kind::Component: {
            if (v.object < 0) return {Ref<Component>()};
            Object& o = *made[v.object];
            // The planned index is used on the live object, so its components must stand in the
            // order of the plan.
            return {o.refTo(o.components()[v.component].get())};
        }
        case Value::Kind::List: {
            FieldList list;
            // Each item is converted by its own kind, so a list may mix null and real references.
            for (const auto& item : v.items) list.push_back(realize(item, made));
            return {std::move(list)};
        }
    }
    return {};
}

void Scene::build(Engine& engine) const {
    // Inside the scene manager's build this nests; alone it holds the hooks back by itself.
    engine.beginBuild();
    // Holds the live object for each planned one, at the same index; the later loops and realize()
    // depend on that.
    std::vector<Object*> made;
    made.reserve(objects_.size());
    // A single pass is enough to link parents, because a parent stands before its children and its
    // entry in made is filled by then.
    for (const auto& p : objects_) {
        Object& o = engine.createObject(p.name, p.parent < 0 ? nullptr : made[p.parent]);
        o.setTag(p.tag);
        o.setSwitchedOn(p.on);
        o.setLocalPosition(p.position);
        o.setLocalRotation(Quat::fromEulerDegrees(p.rotation));
        o.setLocalScale(p.scale);
        // Components are added in plan order, and the loops below reach them by that same index.
        // Adding them in another order would send values to the wrong component.
        for (const auto& c : p.components)
            o.addComponent(c.type->create(), c.type->hooks).setEnabled(c.enabled);
        made.push_back(&o);
    }
    // References may point forward in the file, so fields are set once every object exists.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t k = 0; k < objects_[i].components.size(); ++k)
            for (const auto& [field, value] : objects_[i].components[k].values)
                field->set(*made[i]->components()[k], realize(value, made));
    // Comes after the fields, so that a component already holds the values of the file when it is
    // shown in the language.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t k = 0; k < objects_[i].components.size(); ++k)
            if (const auto& show = objects_[i].components[k].type->showInLanguage)
                show(*made[i]->components()[k], strings_);
    // Notes are asked for last of all component steps, so they speak of the finished state, and
    // each is logged with the component's place in the file.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t k = 0; k < objects_[i].components.size(); ++k)
            if (const auto& notes = objects_[i].components[k].type->notes)
                for (const std::string& note : notes(*made[i]->components()[k]))
                    engine.log().line(objects_[i].components[k].where + ": " + note);
    // Done after all fields are set, as references and values must be in place in the template
    // too. The root alone is passed on.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].isTemplate) engine.makeTemplate(*made[i]);
    // Closes the build opened at the top; the two calls must stay paired.
    engine.endBuild();
}

}  // namespace

// Scans the raw text once, without recursion, and returns the index of the first bracket beyond
// the limit, or npos. With a limit of 2, "[[[" would give 2. The kinds of brackets are not matched
// up, since the parser does that later.
std::size_t jsonTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string, while the quote after two backslashes does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            // Brackets inside strings are not nesting: a text value of "[[[" adds nothing to the
            // depth.
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            // May fall below 0 on a stray closing bracket; the parser stops at that bracket, so
            // what is counted behind it does not matter.
            --depth;
        }
    }
    return std::string_view::npos;
}

// Returns nullopt on success and the fault as one line otherwise. Only a Fault is turned into a
// message; other exceptions pass through to the caller.
std::optional<std::string> loadSceneText(Engine& engine, std::string_view text,
                                         const std::string& fileName,
                                         const std::filesystem::path& folder) {
    try {
        // Kept in a variable for the whole load because the plan points into it while check()
        // runs.
        const Json root = parse(text, fileName);
        Scene scene(fileName, folder, strings(engine));
        scene.check(root);
        scene.build(engine);
        // Logged after the build, so a load that fails returns its fault without this note.
        if (auto note = scene.leftOutNote()) engine.log().line(*note);
        return std::nullopt;
    } catch (const Fault& fault) {
        return fault.line;
    }
}

// The folder test comes before the file is opened; with an empty folder it is skipped. Faults of
// the content are caught inside loadSceneText(), so the try here covers just the location and the
// reading.
std::optional<std::string> loadScene(Engine& engine, const std::filesystem::path& file,
                                     const std::filesystem::path& folder) {
    std::string text;
    try {
        if (!folder.empty() && !inside(folder, file))
            fail(file.string(), "lies outside the scenes folder " + inQuotes(folder.string()));
        text = readFile(file);
    } catch (const Fault& fault) {
        return fault.line;
    }
    return loadSceneText(engine, text, file.string(), folder);
}

std::variant<TextTable, std::string> readTextTable(const std::filesystem::path& file) {
    try {
        const std::string name = file.string();
        // The text is a temporary that lives until parse() returns, which is long enough because
        // the tree keeps copies.
        const Json root = parse(readFile(file), name);
        if (!root.is_object()) fail(name, "expects an object of key to text {...}");
        TextTable table;
        // One value that is not a text rejects the whole table, so a caller gets either all
        // entries or a message.
        for (const auto& [key, value] : root.items())
            table.emplace(key, text(value, name + ": " + inQuotes(key)));
        return table;
    } catch (const Fault& fault) {
        return fault.line;
    }
}

// Checks each entry in full before a scene is run, and returns either the whole list or the first
// fault. Entries keep the order of the file; indices must be unique and 0 or more, but may have
// gaps.
std::variant<std::vector<SceneEntry>, std::string> readBuildList(
    const std::filesystem::path& file) {
    try {
        const std::string listName = file.string();
        const Json root = parse(readFile(file), listName);
        if (!root.is_array())
            fail(listName, "expects a list [...] of scenes, found " + shown(root));
        std::vector<SceneEntry> entries;
        std::set<int> indices;
        std::set<std::string> names;
        for (std::size_t i = 0; i < root.size(); ++i) {
            const Json& j = root[i];
            const std::string at = listName + ": entry " + std::to_string(i + 1);
            expectObject(j, {"index", "name", "file"}, at);
            SceneEntry e;
            e.index = wholeNumber(required(j, "index", at), at + ", \"index\"");
            if (e.index < 0)
                fail(at + ", \"index\"",
                     "expects a build index of 0 or more, found " + shown(j["index"]));
            e.name = name(j, at, true);
            // Empty when the list is given as a bare file name; the current directory "." then
            // stands in for it in the folder tests.
            const auto folder = file.parent_path();
            const Json& named = required(j, "file", at);
            const std::string fileName = text(named, at + ", \"file\"");
            // The system would read the name only up to the NUL: another file than the one named.
            if (fileName.find('\0') != std::string::npos)
                fail(at + ", \"file\"",
                     "expects a file name without a NUL byte, found " + shown(named));
            // An absolute file name replaces the folder in this join, and the folder test below
            // then judges that path.
            const auto scene = folder / fileName;
            // insert() reports false for a value already in the set, so the second of two equal
            // entries is the one named.
            if (!indices.insert(e.index).second)
                fail(at, "another entry has index " + std::to_string(e.index));
            if (!names.insert(e.name).second)
                fail(at, "another entry has the name " + inQuotes(e.name));
            // Only the game's own scenes: no path out of the folder, whether by ".." or a link.
            if (!inside(folder.empty() ? "." : folder, scene))
                fail(at + ", \"file\"",
                     "expects a file inside the scenes folder, found " + shown(named));
            // With an error code status() does not throw, and a missing file shows up as the type
            // not_found. Links are followed, so a link to a regular file counts as one.
            std::error_code ec;
            const auto kind = std::filesystem::status(scene, ec).type();
            if (kind != std::filesystem::file_type::regular)
                fail(at + ", \"file\"",
                     (kind == std::filesystem::file_type::not_found   ? "no such file "
                      : kind == std::filesystem::file_type::directory ? "a folder, not a file: "
                                                                      : "not a plain file: ") +
                         inQuotes(scene.string()));
            e.file = j["file"].get<std::string>();
            // Captures copies of both paths, because the function outlives this loop. The scene is
            // read when the function is called, not here, and loadScene() tests its location again
            // then.
            e.build = [scene, folder](Engine& engine) {
                return loadScene(engine, scene, folder.empty() ? "." : folder);
            };
            entries.push_back(std::move(e));
        }
        return entries;
    } catch (const Fault& fault) {
        return fault.line;
    }
}

}  // namespace engine
