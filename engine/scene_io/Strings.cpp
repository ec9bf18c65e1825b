/*
 * Loads a folder's English table and one for the player's language, then answers text lookups from
 * them. A load replaces both tables and the language name together, and a lookup tries the
 * player's language, then English, then the caller's own text. Placeholders are filled in last,
 * whichever source won.
 */
#include "engine/scene_io/Strings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/scene_io/SceneLoader.h"

namespace engine {

std::optional<std::string> Strings::readFile(const std::filesystem::path& file, Table& out) {
    auto read = readTextTable(file);
    if (auto* error = std::get_if<std::string>(&read)) return *error;
    out = std::get<Table>(std::move(read));
    return std::nullopt;
}

std::string Strings::shortName(std::string_view language) {
    const std::size_t end = language.find_first_of("_-.@:");
    std::string name(language.substr(0, end));
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::vector<std::string> Strings::languagesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Strings::load(const std::filesystem::path& folder,
                                         std::string_view language) {
    Table english, own;
    const std::filesystem::path englishFile = folder / (std::string(kEnglish) + ".json");
    if (std::filesystem::exists(englishFile))
        if (auto error = readFile(englishFile, english)) return error;
    std::string name = shortName(language);
    const std::filesystem::path file = folder / (name + ".json");
    // An empty name comes from input such as "" or "_DE". `own` then stays empty, so lookups go
    // straight to English.
    if (name.empty() || name == kEnglish || !std::filesystem::exists(file)) {
        name = kEnglish;
    } else if (auto error = readFile(file, own)) {
        return error;
    }
    // Members change only after both reads succeeded, so an early return above leaves the old
    // texts whole.
    english_ = std::move(english);
    own_ = std::move(own);
    language_ = std::move(name);
    return std::nullopt;
}

std::string Strings::text(
    std::string_view key, std::string_view english,
    std::initializer_list<std::pair<std::string_view, std::string>> values) const {
    std::string out(english);
    if (auto it = own_.find(key); it != own_.end())
        out = it->second;
    else if (auto en = english_.find(key); en != english_.end())
        out = en->second;
    for (const auto& [name, value] : values) {
        // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "{" + std::string.
        std::string mark(1, '{');
        mark.append(name).push_back('}');
        // The search resumes after the inserted value, so a value holding its own mark cannot loop
        // forever: with n = "12", "{n} of {n}" is searched again from index 2. Marks of later
        // names inside a value are still replaced.
        for (std::size_t at = out.find(mark); at != std::string::npos;
             at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

Strings& strings(Engine& engine) {
    return engine.runState<Strings>();
}

}  // namespace engine
