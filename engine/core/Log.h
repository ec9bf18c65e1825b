#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform log: one plain line per call, no prefix. Lines are kept for the scenario runner
// and tests, and echoed to the sinks that are attached.
class Log {
  public:
    void line(std::string_view text);

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Whether lines are kept for lines() (on by default). A long session in the window has no
    // one to read them back, and the park logs a line every frame.
    void keepLines(bool keep) { keep_ = keep; }

    using Sink = std::function<void(std::string_view)>;
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

  private:
    std::vector<std::string> lines_;
    std::vector<Sink> sinks_;
    bool keep_ = true;
};

// Outside text made safe to echo in a message: control bytes written as \xNN.
std::string escapeControls(std::string_view text);
// At most `n` bytes of the text, cut at a whole UTF-8 character and ending in "..." when cut.
std::string excerpt(std::string_view text, std::size_t n);
// Characters of outside input a message quotes: a 10 MB word still makes a short line.
inline constexpr std::size_t kMaxQuoted = 60;
// Outside input in a message, bare: cut to `n` bytes (excerpt), control bytes as \xNN.
std::string shortEscaped(std::string_view text, std::size_t n = kMaxQuoted);
// Outside input in a message: in double quotes, cut to kMaxQuoted, control bytes as \xNN.
std::string quoteInput(std::string_view text);

// Numbers as the platform writes them in text: the shortest form that reads back the same
// value ("0", "0.9", "64.35", "1E-05" style exponents avoided for ordinary magnitudes).
std::string toText(float value);
std::string toText(double value);

}  // namespace engine
