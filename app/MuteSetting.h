#pragma once

#include <filesystem>

// The window's sound mute, kept for the next start in a small file beside the store: it is the
// person's choice, not the game's, so the game's settings and saves never carry it. The file
// holds "muted" or "sound".
class MuteSetting {
  public:
    static constexpr const char* kFileName = "sound";

    explicit MuteSetting(std::filesystem::path file) : file_(std::move(file)) {}

    // Whether the last start left the sound muted: false with no file; a file holding anything
    // else is reported in one line and read as false.
    bool muted() const;
    // Keeps it; a file that cannot be written is reported in one line and the game plays on.
    void keep(bool muted) const;

  private:
    std::filesystem::path file_;
};
