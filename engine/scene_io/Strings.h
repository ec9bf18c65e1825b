#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// The texts a player reads, by key, in the player's language: one file per language in the
// scenes folder's `strings/` (`en.json`, `de.json`, ...), each an object of key to text. Code
// and scenes name a key and give the English text with it, so a key a language lacks (or a run
// with no table) still shows English. A run loads it once (Engine::runState<Strings>()).
class Strings {
  public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kFolder = "strings";
    using Table = std::map<std::string, std::string, std::less<>>;  // as readTextTable gives it

    // Reads `folder`/en.json and the file of `language` (a device's name of it, such as
    // "de_DE.UTF-8" or "pt-BR", is cut to its first part). A language with no file falls back to
    // English. Returns one line naming the file at fault; the table is then left as it was.
    std::optional<std::string> load(const std::filesystem::path& folder, std::string_view language);

    // The language in use ("en" when none of the table's).
    const std::string& language() const { return language_; }

    // The text of `key` in the player's language, else in the table's English, else `english`.
    // Each "{name}" in it is replaced by its value.
    std::string text(
        std::string_view key, std::string_view english,
        std::initializer_list<std::pair<std::string_view, std::string>> values = {}) const;

    // The languages a strings folder ships, by file name, sorted.
    static std::vector<std::string> languagesIn(const std::filesystem::path& folder);
    // "de_DE.UTF-8", "pt-BR", "fr" -> "de", "pt", "fr"; lower case.
    static std::string shortName(std::string_view language);
    // Reads one strings file: key to text, or a line naming the fault.
    static std::optional<std::string> readFile(const std::filesystem::path& file, Table& out);

  private:
    std::string language_ = kEnglish;
    Table own_, english_;
};

// The engine's table: a short way for components to reach it.
Strings& strings(Engine& engine);

}  // namespace engine
