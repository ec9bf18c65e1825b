#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Strings;

// A field value as scene files, buttons and the scenario runner see it.
struct FieldValue;
using FieldList = std::vector<FieldValue>;
struct FieldValue {
    std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, ObjectRef,
                 Ref<Component>, TexturePtr, SkinPtr, FontPtr, AnimationClipPtr, AudioClipPtr,
                 FieldList>
        value;
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    Enum,
    Object,
    Component,
    Texture,
    Skin,
    Font,
    AnimationClip,
    AudioClip,
    List
};

struct FieldType {
    FieldKind kind = FieldKind::Bool;
    FieldKind element = FieldKind::Bool;       // for lists
    std::vector<std::string> enumNames;        // for enums: index is the value
    std::type_index component = typeid(void);  // for component references
    // For component references: whether a component fits the field (its type or a subtype).
    bool (*accepts)(const Component&) = nullptr;

    static FieldType of(FieldKind kind) {
        FieldType t;
        t.kind = kind;
        return t;
    }
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<void(Component&, const FieldValue&)> set;
    std::function<FieldValue(const Component&)> get;
    std::string meaning;  // one line for makers (xmaspark components); may be empty
};

// A field of the type itself, read without a component and never set from a scene file: a
// static member, one for the whole process, or a member of a state the engine keeps for one run
// (Engine::runState), one per engine.
struct ClassFieldInfo {
    std::string name;
    FieldType type;
    std::function<FieldValue(Engine&)> get;
    std::function<void(Engine&, const FieldValue&)> set;
    std::string meaning;
    bool perRun = false;
    // Its value at launch, or in a new engine.
    FieldValue launch;
};

enum class ArgKind { None, Int, Float, String };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Runs the operation; the argument text is converted to the operation's type. Returns an
    // error text when the argument does not fit.
    std::function<std::optional<std::string>(Component&, const std::string&)> invoke;
    bool placeholder = false;  // kept for the scenes' sake, it does nothing
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::uint8_t hooks = AllHooks;  // the listed hooks the type overrides
    std::vector<FieldInfo> fields;
    std::vector<ClassFieldInfo> classFields;
    std::vector<OperationInfo> operations;
    // A check of the field values together, run by the loader on a component made for the
    // purpose (no object): an error text, or nothing when they fit.
    std::function<std::optional<std::string>(const Component&)> check;
    // Remarks on a component as loaded, on its object among the rest of its scene, before any
    // hook runs: values that work but are most likely a mistake. The loader logs each.
    std::function<std::vector<std::string>(const Component&)> notes;
    // The one object name the type may sit on (empty: any), and the loader's refusal elsewhere.
    std::string onlyOn, onlyOnWhy;
    // Its text in the player's language: the loader gives a text whose key is set the strings
    // table's text for that key (the text as written is the English).
    std::function<void(Component&, const Strings&)> showInLanguage;

    const FieldInfo* field(std::string_view name) const;
    const ClassFieldInfo* classField(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    bool is(const Component& c) const { return std::type_index(typeid(c)) == type; }
};

// The text form of a field value (for expect-field and tools).
std::string fieldText(const FieldType& type, const FieldValue& value);

namespace detail {
// `text` becomes the strings table's text for `key` when the key is set.
void showKeyedText(std::string& text, const std::string& key, const Strings& strings);
template <class M>
struct FieldTraits;

#define XP_SCALAR_TRAIT(Type, Kind)                                        \
    template <>                                                            \
    struct FieldTraits<Type> {                                             \
        static FieldType type() { return FieldType::of(FieldKind::Kind); } \
        static FieldValue get(const Type& m) { return {m}; }               \
        static void set(Type& m, const FieldValue& v) {                    \
            if (auto* p = std::get_if<Type>(&v.value)) m = *p;             \
        }                                                                  \
    };
XP_SCALAR_TRAIT(bool, Bool)
XP_SCALAR_TRAIT(int, Int)
XP_SCALAR_TRAIT(float, Float)
XP_SCALAR_TRAIT(std::string, String)
XP_SCALAR_TRAIT(Vec3, Vec3)
XP_SCALAR_TRAIT(Color, Color)
XP_SCALAR_TRAIT(ObjectRef, Object)
XP_SCALAR_TRAIT(TexturePtr, Texture)
XP_SCALAR_TRAIT(SkinPtr, Skin)
XP_SCALAR_TRAIT(FontPtr, Font)
XP_SCALAR_TRAIT(AnimationClipPtr, AnimationClip)
XP_SCALAR_TRAIT(AudioClipPtr, AudioClip)
#undef XP_SCALAR_TRAIT

template <class T>
struct FieldTraits<Ref<T>> {
    static_assert(std::is_base_of_v<Component, T>);
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::Component);
        t.component = typeid(T);
        t.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return t;
    }
    static FieldValue get(const Ref<T>& m) { return {Ref<Component>(m.owner(), m.get())}; }
    static void set(Ref<T>& m, const FieldValue& v) {
        if (auto* p = std::get_if<Ref<Component>>(&v.value))
            m = Ref<T>(p->owner(), dynamic_cast<T*>(p->get()));
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::List);
        const FieldType e = FieldTraits<E>::type();
        t.element = e.kind;
        t.component = e.component;
        t.accepts = e.accepts;
        return t;
    }
    static FieldValue get(const std::vector<E>& m) {
        FieldList list;
        for (const auto& e : m) list.push_back(FieldTraits<E>::get(e));
        return {std::move(list)};
    }
    static void set(std::vector<E>& m, const FieldValue& v) {
        if (auto* p = std::get_if<FieldList>(&v.value)) {
            m.clear();
            for (const auto& e : *p) FieldTraits<E>::set(m.emplace_back(), e);
        }
    }
};
}  // namespace detail

template <class C>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M C::*member, const char* meaning = "") {
        using T = detail::FieldTraits<M>;
        info_.fields.push_back(
            {std::move(name), T::type(),
             [member](Component& c, const FieldValue& v) { T::set(static_cast<C&>(c).*member, v); },
             [member](const Component& c) { return T::get(static_cast<const C&>(c).*member); },
             meaning});
        return *this;
    }

    template <class M>
    TypeBuilder& classField(std::string name, M* member, const char* meaning = "") {
        using T = detail::FieldTraits<M>;
        info_.classFields.push_back({std::move(name), T::type(),
                                     [member](Engine&) { return T::get(*member); },
                                     [member](Engine&, const FieldValue& v) { T::set(*member, v); },
                                     meaning, false, T::get(*member)});
        return *this;
    }
    // A class-wide field kept per run: member of the engine's runState<S>().
    template <class S, class M>
    TypeBuilder& runField(std::string name, M S::*member, const char* meaning = "") {
        using T = detail::FieldTraits<M>;
        info_.classFields.push_back(
            {std::move(name), T::type(),
             // Generic, so that Engine is complete where a layer above instantiates them.
             [member](auto& e) { return T::get(e.template runState<S>().*member); },
             [member](auto& e, const FieldValue& v) {
                 T::set(e.template runState<S>().*member, v);
             },
             meaning, true, T::get(S{}.*member)});
        return *this;
    }
    // Sits only on objects named `object`: elsewhere the loader refuses the scene with `why`.
    TypeBuilder& onlyOn(std::string object, std::string why) {
        info_.onlyOn = std::move(object);
        info_.onlyOnWhy = std::move(why);
        return *this;
    }

    // An enum field, with the names scene files use for its values (in value order 0, 1, ...).
    template <class E>
    TypeBuilder& field(std::string name, E C::*member, std::vector<std::string> names,
                       const char* meaning = "") requires std::is_enum_v<E> {
        FieldType type = FieldType::of(FieldKind::Enum);
        type.enumNames = std::move(names);
        info_.fields.push_back({std::move(name), std::move(type),
                                [member](Component& c, const FieldValue& v) {
                                    if (auto* p = std::get_if<int>(&v.value))
                                        static_cast<C&>(c).*member = E(*p);
                                },
                                [member](const Component& c) {
                                    return FieldValue{
                                        static_cast<int>(static_cast<const C&>(c).*member)};
                                },
                                meaning});
        return *this;
    }

    TypeBuilder& op(std::string name, void (C::*fn)()) {
        info_.operations.push_back(
            {std::move(name), ArgKind::None, [fn](Component& c, const std::string&) {
                 (static_cast<C&>(c).*fn)();
                 return std::optional<std::string>();
             }});
        return *this;
    }
    // An operation that does nothing, kept because scenes name it: a button bound to it gets a
    // note at load.
    TypeBuilder& placeholderOp(std::string name, void (C::*fn)()) {
        op(std::move(name), fn);
        info_.operations.back().placeholder = true;
        return *this;
    }
    TypeBuilder& check(std::optional<std::string> (C::*fn)() const) {
        info_.check = [fn](const Component& c) { return (static_cast<const C&>(c).*fn)(); };
        return *this;
    }
    TypeBuilder& notes(std::vector<std::string> (C::*fn)() const) {
        info_.notes = [fn](const Component& c) { return (static_cast<const C&>(c).*fn)(); };
        return *this;
    }
    // A text field shown in the player's language, by the key in another field.
    TypeBuilder& keyedText(std::string C::*text, std::string C::*key) {
        info_.showInLanguage = [text, key](Component& c, const Strings& strings) {
            C& typed = static_cast<C&>(c);
            detail::showKeyedText(typed.*text, typed.*key, strings);
        };
        return *this;
    }

    TypeBuilder& op(std::string name, void (C::*fn)(int));
    TypeBuilder& op(std::string name, void (C::*fn)(float));
    TypeBuilder& op(std::string name, void (C::*fn)(const std::string&));

  private:
    TypeInfo& info_;
};

std::optional<int> parseIntArg(const std::string& text);
std::optional<float> parseFloatArg(const std::string& text);

template <class C>
TypeBuilder<C>& TypeBuilder<C>::op(std::string name, void (C::*fn)(int)) {
    info_.operations.push_back(
        {std::move(name), ArgKind::Int,
         [fn](Component& c, const std::string& arg) -> std::optional<std::string> {
             auto v = parseIntArg(arg);
             if (!v) return "expects a whole number, found \"" + arg + "\"";
             (static_cast<C&>(c).*fn)(*v);
             return std::nullopt;
         }});
    return *this;
}

template <class C>
TypeBuilder<C>& TypeBuilder<C>::op(std::string name, void (C::*fn)(float)) {
    info_.operations.push_back(
        {std::move(name), ArgKind::Float,
         [fn](Component& c, const std::string& arg) -> std::optional<std::string> {
             auto v = parseFloatArg(arg);
             if (!v) return "expects a number, found \"" + arg + "\"";
             (static_cast<C&>(c).*fn)(*v);
             return std::nullopt;
         }});
    return *this;
}

template <class C>
TypeBuilder<C>& TypeBuilder<C>::op(std::string name, void (C::*fn)(const std::string&)) {
    info_.operations.push_back(
        {std::move(name), ArgKind::String,
         [fn](Component& c, const std::string& arg) -> std::optional<std::string> {
             (static_cast<C&>(c).*fn)(arg);
             return std::nullopt;
         }});
    return *this;
}

// Runs the operation `operation` of the first `component` on `object`, as a button binding
// does. Returns an error line when the names or the argument fit nothing registered, or the
// object carries no such component.
std::optional<std::string> runOperation(Object& object, std::string_view component,
                                        std::string_view operation, const std::string& argument);

// Every component type, registered once at start by the registration list of its layer
// (engine/registerEngineComponents.h, ads/registerAdComponents.h, game/registerGameComponents.h).
class Registry {
  public:
    static Registry& global();

    // Registers component type C under `name` (its class name), with the fields and operations
    // its describe(TypeBuilder<C>&) gives, if it has one. The one place each type passes
    // through when registered.
    template <class C>
    void add(std::string name) {
        static_assert(std::is_base_of_v<Component, C>);
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(C);
        info->create = [] { return std::make_unique<C>(); };
        info->hooks = hooksOf<C>();
        if constexpr (requires(TypeBuilder<C> & t) { C::describe(t); }) {
            TypeBuilder<C> builder(*info);
            C::describe(builder);
        }
        types_.push_back(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* typeOf(const Component& c) const { return find(typeid(c)); }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // A component type this build leaves out (its part was not built), and why: scene files
    // naming it still load without it, with one note line per scene.
    void leaveOut(std::string name, std::string why) { leftOut_[std::move(name)] = std::move(why); }
    const std::string* leftOut(std::string_view name) const {
        const auto it = leftOut_.find(name);
        return it == leftOut_.end() ? nullptr : &it->second;
    }

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, std::string, std::less<>> leftOut_;
};

}  // namespace engine
