#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

class Engine;

// Levels of nesting a scene file may have; other JSON the game reads is bounded alike. Readers
// walk the tree recursively, so deeper input is refused before it is walked.
inline constexpr int kMaxJsonDepth = 64;
// The index of the first bracket of `text` that opens a level past kMaxJsonDepth, or npos: a
// check in one pass before parsing. Strings are skipped as a parser reads them, so up to a
// parser's first error both see the same brackets.
std::size_t jsonTooDeep(std::string_view text);

// Scene files (JSON) to live objects, through the component registry. A scene that cannot be
// made creates nothing and yields one line naming the file, the object path, the component and
// the field at fault (or the line and column of a syntax error).
// With a scenes folder, the file and the files its assets name (relative to that folder) must
// lie inside it with every link followed; without one, asset paths are checked as written.
std::optional<std::string> loadScene(Engine& engine, const std::filesystem::path& file,
                                     const std::filesystem::path& folder = {});
std::optional<std::string> loadSceneText(Engine& engine, std::string_view text,
                                         const std::string& fileName,
                                         const std::filesystem::path& folder = {});

// The build list: a JSON file mapping build indices to scene names and files inside the list's
// folder, which is the scenes folder of every scene it names. Yields the entries, or one line
// saying what is wrong.
std::variant<std::vector<SceneEntry>, std::string> readBuildList(const std::filesystem::path& file);

// A strings table (engine/scene_io/Strings.h): an object of key to text, read as scene files are.
// Yields the table, or one line naming the file and what is wrong.
using TextTable = std::map<std::string, std::string, std::less<>>;
std::variant<TextTable, std::string> readTextTable(const std::filesystem::path& file);

}  // namespace engine
