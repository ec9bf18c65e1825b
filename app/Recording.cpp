/*
 * Writes a person's play as a scenario that can be replayed. The constructor puts down the header:
 * the run's settings, then the stored settings it starts from. The recorder is attached to the
 * engine, and finishing adds the store values a replay should end with.
 */
#include "app/Recording.h"

#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/state/StoredKeys.h"

namespace {

// In double quotes, as the runner reads words back.
std::string quoted(const std::string& text) {
    // Quotes and backslashes get a backslash in front: a"b becomes "a\"b". Line breaks pass
    // through unchanged, which is why stored settings are checked with oneLine first.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out += '"';
}

bool oneLine(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

const char* typeName(engine::Store::Entry::Type type) {
    switch (type) {
        case engine::Store::Entry::Type::Int:
            return "int";
        case engine::Store::Entry::Type::Float:
            return "float";
        case engine::Store::Entry::Type::String:
            break;
    }
    return "string";
}

}  // namespace

// Build it before play changes the store, since the store-set lines take the settings as they are
// now.
Recording::Recording(engine::Engine& engine, const engine::Store& store,
                     const RecordingStart& start, engine::headless::Recorder::Write write)
    : store_(store), recorder_(engine, std::move(write)) {
    recorder_.line("format " + std::to_string(engine::headless::ScenarioRunner::kFormat));
    recorder_.line(
        "# A recorded play of Christmas Park: xmaspark-headless --scenario FILE replays it.");
    recorder_.line("seed " + std::to_string(start.seed));
    if (!start.audience.empty()) recorder_.line("audience " + start.audience);
    if (!start.profile.empty()) recorder_.line("profile " + quoted(start.profile));
    if (!start.online) recorder_.line("offline");
    if (!start.region.empty()) recorder_.line("region " + start.region);
    if (!start.scenes.empty()) {
        // The folder comes first, then one quoted word per file, such as "a.json=12ab", so a space
        // in a file name does not split it.
        std::string line = "scenes " + quoted(start.scenes);
        for (const auto& [file, digest] : start.sceneDigests)
            line.append(1, ' ').append(quoted(file + "=" + digest));  // GCC 12 -O3: no " " + str
        recorder_.line(line);
    }
    recorder_.line("fresh-store");
    for (const auto& e : store.entries()) {
        // Each scenario line is one instruction, so such a setting is replaced by a remark and a
        // replay starts without it.
        if (!oneLine(e.key) || !oneLine(e.text)) {
            recorder_.line("# left out: a stored setting with a line break in it");
            continue;
        }
        recorder_.line("store-set " + quoted(e.key) + " " + typeName(e.type) + " " +
                       quoted(e.text));
    }
    recorder_.line("viewer close 1000000000  # the person closes each ad");
}

std::vector<std::string> Recording::closing() const {
    std::vector<std::string> lines;
    for (const char* key : {game::keys::kMoney, game::keys::kPlayer}) {
        // Stays unquoted when the key is not stored, which keeps it apart from a stored text
        // "absent", written in quotes.
        std::string value = "absent";
        for (const auto& e : store_.entries())
            if (e.key == key) value = quoted(e.text);
        lines.push_back(std::string("expect-store ") + key + " " + value);
    }
    return lines;
}

// Call once, after the last change to the store: the values are read at this moment.
void Recording::finish() {
    for (const auto& line : closing()) recorder_.line(line);
}
