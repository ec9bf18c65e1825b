#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a whole file the program was given (a scenario, a profile, a report, a scene, a build
// list, an image, a font) into `text`. Only a plain file is read, and at most `limit` bytes:
// anything else is refused before a byte is read, never waited on (a FIFO, a device, a folder).
// Returns why the file was not read, as words to follow its name: "no such file", "a folder, not a
// file", "not a plain file (a FIFO)", "cannot be read (Permission denied)", "larger than 16 MiB".
std::optional<std::string> readFileText(const std::filesystem::path& file, std::size_t limit,
                                        std::string& text);

}  // namespace engine
