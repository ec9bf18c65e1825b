/*
 * Looks up registered component types and their members by name, runs operations given as text,
 * and writes field values as text. runOperation ties the first two together: it finds the type,
 * then the operation, then a matching component on the object, and calls the invoke function that
 * TypeBuilder stored, which parses the argument with the helpers here. The searches are linear,
 * and the first match wins.
 */
#include "engine/scene_io/Registry.h"

#include <initializer_list>

#include "engine/core/Charconv.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene_io/Strings.h"

namespace engine {

Registry& Registry::global() {
    // Built on first use, so it is ready whenever the first registration comes.
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// Matches the exact type only; a class derived from a registered one is not found through its
// base.
const TypeInfo* Registry::find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ClassFieldInfo* TypeInfo::classField(std::string_view n) const {
    for (const auto& f : classFields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

std::optional<int> parseIntArg(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "12a" stops early at the a, " 5" and "+5" do not start
    // with a digit or minus, and a value too large for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Same whole-text rule as parseIntArg; the decimal mark is a point whatever the locale, so "2,5"
// is refused.
std::optional<float> parseFloatArg(const std::string& text) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<std::string> runOperation(Object& object, std::string_view component,
                                        std::string_view operation, const std::string& argument) {
    const TypeInfo* type = Registry::global().find(component);
    if (!type) return "no component type \"" + std::string(component) + "\"";
    const OperationInfo* op = type->operation(operation);
    if (!op) return std::string(component) + " has no operation \"" + std::string(operation) + "\"";
    for (const auto& c : object.components())
        if (type->is(*c)) return op->invoke(*c, argument);
    return "\"" + object.name() + "\" carries no " + std::string(component);
}

namespace {

struct TextVisitor {
    // The value alone is not enough: an enum is held as an int, and only the field's type has its
    // names.
    const FieldType& type;
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const {
        // An index outside the names falls through to the plain number: with Box and Sphere, 1
        // gives "Sphere" and 2 gives "2".
        if (type.kind == FieldKind::Enum && i >= 0 &&
            static_cast<std::size_t>(i) < type.enumNames.size())
            return type.enumNames[i];
        return std::to_string(i);
    }
    std::string operator()(float f) const { return toText(f); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vec3 v) const { return tuple({v.x, v.y, v.z}); }
    std::string operator()(Color c) const { return tuple({c.r, c.g, c.b, c.a}); }
    // Appended piece by piece: "(" + a temporary string trips GCC 12's -Wrestrict at -O3.
    static std::string tuple(std::initializer_list<float> values) {
        std::string text = "(";
        for (float v : values) {
            // Longer than the opening bracket means a value has already been written.
            if (text.size() > 1) text += ", ";
            text += toText(v);
        }
        return text += ')';
    }
    std::string operator()(const ObjectRef& r) const { return r ? r->path() : "null"; }
    std::string operator()(const Ref<Component>& r) const {
        // A component is shown by its object's path, so two components on one object read alike.
        return r ? r->object().path() : "null";
    }
    template <class A>
    std::string operator()(const std::shared_ptr<const A>& a) const {
        return a ? a->name : "null";
    }
    std::string operator()(const FieldList& list) const {
        // Elements are written through fieldText again with a type rebuilt from the element kind
        // alone.
        const FieldType element = FieldType::of(type.element);
        std::string out = "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out += ", ";
            out += fieldText(element, list[i]);
        }
        return out + "]";
    }
};

}  // namespace

std::string fieldText(const FieldType& type, const FieldValue& value) {
    return std::visit(TextVisitor{type}, value.value);
}

// An empty key leaves the text as written; otherwise the present text goes along with the key to
// the table and is replaced by the answer.
void detail::showKeyedText(std::string& text, const std::string& key, const Strings& strings) {
    if (!key.empty()) text = strings.text(key, text);
}

}  // namespace engine
