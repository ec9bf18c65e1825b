/*
 * Reads and writes a one-word file that holds the sound's mute; trouble with the file costs a line
 * on standard error and never stops the program.
 */
#include "app/MuteSetting.h"

#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

bool MuteSetting::muted() const {
    std::error_code error;
    // With the error code, a failed lookup does not throw and counts as no file.
    if (!std::filesystem::exists(file_, error)) return false;
    std::ifstream in(file_, std::ios::binary);
    std::string word;
    std::getline(in, word);
    if (word == "muted") return true;
    if (word != "sound")
        std::cerr << engine::escapeControls(file_.string())
                  << ": expected \"muted\" or \"sound\", found \""
                  << engine::escapeControls(word.substr(0, 40)) << "\"; the sound starts on\n";
    return false;
}

void MuteSetting::keep(bool muted) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << (muted ? "muted" : "sound") << '\n';
    // Flushing first brings out write errors still hidden in the buffer; a failed open shows here
    // too.
    if (!out.flush())
        std::cerr << engine::escapeControls(file_.string())
                  << ": the sound's mute cannot be kept for the next start\n";
}
