/*
 * Prints two listings to standard output without starting a game. One opens the stored settings
 * for reading and writes either a row per setting or the text of a single one. The other walks the
 * component registry in name order and hands each field, with its default, to one helper that lays
 * out the line. Both return the exit status, and failure lines go to standard error, apart from
 * the results.
 */
#include "app/Listings.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/Play.h"
#include "engine/core/Log.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"

// Any command other than "get" lists, and `key` is then ignored. No data folder gives 2, a store
// that does not open gives 1, and a store without entries lists nothing and gives 0.
int printStore(const Options& o, const std::string& command, const std::string& key) {
    const std::filesystem::path data = dataDir(o);
    if (data.empty()) {
        reportLine(kNoDataFolder);
        return 2;
    }
    const auto store = engine::Store::openToRead(data / engine::Store::kFileName, reportLine);
    if (!store) return 1;
    for (const auto& entry : store->entries()) {
        if (command == "get") {
            // Keys must match exactly; the first match prints its text alone, without key or type,
            // and ends the search.
            if (entry.key != key) continue;
            std::cout << engine::escapeControls(entry.text) << '\n';
            return 0;
        }
        const char* type = entry.type == engine::Store::Entry::Type::Int     ? "int"
                           : entry.type == engine::Store::Entry::Type::Float ? "float"
                                                                             : "string";
        // Escaped as every line the program prints from its input: a value with a line break or a
        // tab must not read as rows of its own, nor an escape sequence drive the terminal.
        std::cout << engine::escapeControls(entry.key) << '\t' << type << '\t'
                  << engine::escapeControls(entry.text) << '\n';
    }
    if (command == "get") {
        std::cerr << "no stored setting " << engine::quoteInput(key) << "\n";
        return 1;
    }
    return 0;
}

namespace {

const char* kindName(engine::FieldKind kind) {
    using K = engine::FieldKind;
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later. The "?" below is left for values that match no case.
    switch (kind) {
        case K::Bool:
            return "bool";
        case K::Int:
            return "int";
        case K::Float:
            return "float";
        case K::String:
            return "string";
        case K::Vec3:
            return "vector";
        case K::Color:
            return "colour";
        case K::Enum:
            return "enum";
        case K::Object:
            return "object";
        case K::Component:
            return "component";
        case K::Texture:
            return "texture";
        case K::Skin:
            return "skin";
        case K::Font:
            return "font";
        case K::AnimationClip:
            return "animation clip";
        case K::AudioClip:
            return "audio clip";
        case K::List:
            return "list";
    }
    return "?";
}

// One field's line: its name and type, with "class-wide" for a field of the type itself.
// NAME: TYPE[, class-wide], default VALUE[: what it is for]
void printField(const engine::Registry& registry, const std::string& name,
                const engine::FieldType& type, bool classWide, const engine::FieldValue& value,
                const std::string& meaning) {
    std::cout << "  " << name << ": ";
    // A list is named by its element, as in "list of float". Enum names follow only when the field
    // itself is an enum, so a list of enums prints just "list of enum".
    if (type.kind == engine::FieldKind::List)
        std::cout << "list of " << kindName(type.element);
    else
        std::cout << kindName(type.kind);
    if (type.kind == engine::FieldKind::Enum) {
        std::cout << " (";
        // The separator goes before each name but the first: A, B and C print as (A | B | C).
        for (std::size_t i = 0; i < type.enumNames.size(); ++i)
            std::cout << (i ? " | " : "") << type.enumNames[i];
        std::cout << ")";
    }
    if (const auto* target = registry.find(type.component)) std::cout << " " << target->name;
    if (classWide) std::cout << ", class-wide";
    const std::string shown = engine::fieldText(type, value);
    std::cout << ", default "
              << (type.kind == engine::FieldKind::String ? "\"" + shown + "\"" : shown);
    if (!meaning.empty()) std::cout << ": " << meaning;
    std::cout << '\n';
}

}  // namespace

int printComponents() {
    const auto& registry = engine::Registry::global();
    std::vector<const engine::TypeInfo*> types;
    for (const auto& t : registry.types()) types.push_back(t.get());
    // Only the pointers are sorted, which leaves the registry's own order alone.
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const engine::TypeInfo* t : types) {
        std::cout << t->name << '\n';
        // Defaults as a new component has them: the registry's own, never a copy.
        for (const auto& f : t->classFields)
            printField(registry, f.name, f.type, true, f.launch, f.meaning);
        // Defaults of instance fields are read out of this new component, so it has to live
        // through the loop below; class-wide fields carry theirs in `launch`.
        const auto fresh = t->create();
        for (const auto& f : t->fields)
            printField(registry, f.name, f.type, false, f.get(*fresh), f.meaning);
        for (const auto& op : t->operations) {
            // Indexed by the number behind op.arg, so the order must follow that enum, and a new
            // kind of argument needs its entry here.
            static const char* args[] = {"", "int", "float", "string"};
            std::cout << "  " << op.name << "(" << args[static_cast<int>(op.arg)] << ")\n";
        }
    }
    return 0;
}
