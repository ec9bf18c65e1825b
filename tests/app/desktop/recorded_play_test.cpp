// A person plays in the window with the mouse and the keys, the play is recorded, and the
// recording replays headless with the same log and the same stored settings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/app/desktop/XmasparkDisplay.h"

// Last: X11's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using desktop_test::XmasparkDisplay;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The headless program's output for these words, less the narration lines ("# ...") a replay
// adds.
std::string headless(const std::string& words, int& status) {
    FILE* pipe = ::popen((XP_HEADLESS_EXE " " + words).c_str(), "r");
    std::string out;
    char line[4096];
    while (pipe && std::fgets(line, sizeof line, pipe))
        if (std::string(line).rfind("# ", 0) != 0) out += line;
    const int raw = pipe ? ::pclose(pipe) : -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The game in a window on the display, muted, with these words: the shell line that starts it.
std::string windowCommand(const std::string& display, const std::string& words) {
    return "DISPLAY=:" + display + " SDL_VIDEODRIVER=x11 exec " XP_EXE " --muted " + words;
}

// That game started; its process id (below 0: it could not start).
pid_t startWindow(const std::string& display, const std::string& words) {
    const std::string command = windowCommand(display, words);
    const pid_t game = ::fork();
    if (game == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return game;
}

// SIGTERM to the game, as its window closes when a person closes it, and a wait for its end: its
// wait status, or -1 where there is none.
int stopWindow(pid_t game) {
    ::kill(game, SIGTERM);
    int raw = 0;
    return ::waitpid(game, &raw, 0) == game ? raw : -1;
}

// The X server's test extension: real pointer and key events, as a person's hand makes them.
class Hand {
  public:
    explicit Hand(const std::string& display) : x_(XOpenDisplay((":" + display).c_str())) {}
    ~Hand() {
        if (x_) XCloseDisplay(x_);
    }
    bool open() const { return x_ != nullptr; }

    // The game's window, once it is on the screen.
    bool findWindow(double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1, pause(0.1)) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count);
            for (unsigned i = 0; i < count && !window_; ++i) {
                char* name = nullptr;
                if (XFetchName(x_, children[i], &name) && name) {
                    if (std::string(name) == "Christmas Park") window_ = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
            if (window_) return true;
        }
        return false;
    }
    // A press and, some frames later, a lift, at a point of the window.
    void click(int x, int y, double held = 0.15) {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(x_, -1, rx, ry, 0);
        XTestFakeButtonEvent(x_, 1, True, 0);
        XFlush(x_);
        pause(held);
        XTestFakeButtonEvent(x_, 1, False, 0);
        XFlush(x_);
    }
    void key(KeySym key, double held) {
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, key), True, 0);
        XFlush(x_);
        pause(held);
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, key), False, 0);
        XFlush(x_);
    }
    // The keyboard's focus to the game's window, or away from it (another window took it).
    void focus(bool on) {
        XSetInputFocus(x_, on ? window_ : PointerRoot, RevertToPointerRoot, CurrentTime);
        XFlush(x_);
    }

    // The window manager's close request, as the window's close button sends it.
    void close() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, window_, False, NoEventMask, &e);
        XFlush(x_);
    }

  private:
    Display* x_;
    Window window_ = 0;
};

}  // namespace

// A scenario playing in the window, ended by its close request or by a stop signal: the progress
// is saved either way; a signal's run ends with the shell's status for it.
TEST_F(XmasparkDisplay, TheCloseRequestAndEachStopSignalEndTheWindowAndSave) {
    const struct {
        const char* name;
        int signal;  // 0: the close request
    } cases[] = {{"close", 0}, {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    std::ofstream(dir / "stay.scenario")
        << "store-set Money int 77\nwait 1\nsay playing\nwait 604800\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / c.name;
        std::string command = "echo $$; ";  // the shell's process id, which the game takes over
        command += windowCommand(display, "--hide '^(?!# playing)' --data " + data.string() +
                                              " --scenario " + (dir / "stay.scenario").string() +
                                              " 2>/dev/null");
        FILE* game = ::popen(command.c_str(), "r");
        ASSERT_NE(game, nullptr);
        int pid = 0;
        ASSERT_EQ(std::fscanf(game, "%d\n", &pid), 1);
        char line[256];
        bool playing = false;
        while (!playing && std::fgets(line, sizeof line, game))
            playing = std::string(line) == "# playing\n";
        ASSERT_TRUE(playing);
        Hand hand(display);
        if (c.signal) {
            ::kill(pid, c.signal);
        } else {
            ASSERT_TRUE(hand.open() && hand.findWindow(10));
            hand.close();
        }
        while (std::fgets(line, sizeof line, game)) {
        }
        const int raw = ::pclose(game);
        ASSERT_TRUE(WIFEXITED(raw)) << raw;
        EXPECT_EQ(WEXITSTATUS(raw), c.signal ? 128 + c.signal : 0);
        int status = -1;
        EXPECT_EQ(headless("--data " + data.string() + " store get Money", status), "77\n");
    }
}

TEST_F(XmasparkDisplay, APlayRecordedInTheWindowReplaysHeadlessWithTheSameLogAndSettings) {
    const fs::path record = dir / "play.scenario", played = dir / "played.txt";
    const pid_t game =
        startWindow(display, "--data " + (dir / "play").string() + " --record " + record.string() +
                                 " >" + played.string() + " 2>/dev/null");
    ASSERT_GE(game, 0);
    Hand hand(display);
    ASSERT_TRUE(hand.open());
    ASSERT_TRUE(hand.findWindow(10));
    hand.focus(true);
    pause(4.5);             // the menu opens 3 s after the launch finds the network
    hand.click(1152, 562);  // "Watch an ad"
    pause(1);
    hand.click(934, 432);       // its "Watch": a rewarded ad comes up
    pause(4.5);                 // it plays 3 s, then offers its close
    hand.key(XK_Escape, 0.05);  // the back key closes it: 25 coins
    pause(0.5);
    hand.focus(false);  // the player looks at another window, and comes back
    pause(0.5);
    hand.focus(true);  // an app-open ad welcomes them back
    pause(3.8);
    hand.key(XK_Escape, 0.05);  // closed once it has played
    pause(0.5);
    hand.click(640, 43);  // play: into the park
    pause(2);
    hand.key(XK_a, 2);  // left 12 units, then forward 22, into the ride's zone
    hand.key(XK_w, 3.7);
    pause(1);
    hand.click(435, 281);  // "Buy": the ride with Santa for 5
    pause(1.5);
    const int raw = stopWindow(game);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;

    const std::string recording = readFile(record);
    for (const char* line : {"format 1\n", "fresh-store\n", "key left down\n", "key up up\n",
                             "back\n", "focus off\n", "focus on\n", "say \"scene 2: Park\"\n",
                             "expect-store Money \"20\"\n", "expect-store Player \"1\"\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << "\n" << recording;
    EXPECT_NE(recording.find("finger 0 down "), std::string::npos) << recording;
    EXPECT_NE(recording.find("finger 0 up "), std::string::npos) << recording;

    int status = -1;
    const std::string log = headless(
        "--data " + (dir / "replay").string() + " --scenario " + record.string() + " 2>&1", status);
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(log, readFile(played));
    const auto settings = [&](const char* folder) {
        int s = -1;
        return headless("--data " + (dir / folder).string() + " store list", s);
    };
    EXPECT_EQ(settings("replay"), settings("play"));
    EXPECT_NE(settings("play").find("Money"), std::string::npos);

    // Killed in the middle of a line: the rest replays, and its log is the start of the play's.
    const std::size_t cut = recording.find("key up down\n") + 5;
    std::ofstream(dir / "cut.scenario", std::ios::binary) << recording.substr(0, cut);
    const std::string partial = headless(
        "--scenario " + (dir / "cut.scenario").string() + " 2>" + (dir / "cut.txt").string(),
        status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(readFile(dir / "cut.txt").find("the recording was cut short here"),
              std::string::npos);
    EXPECT_FALSE(partial.empty());
    EXPECT_EQ(log.substr(0, partial.size()), partial);
}

// A play recorded on a maker's own scenes says so in its first lines (the folder as found from
// the recording, each file's digest): its replay plays those scenes, and once one of them has
// changed, it stops at once with one line naming it.
TEST_F(XmasparkDisplay, APlayOnAMakersScenesNamesThemAndItsReplayFindsAChangedOne) {
    const fs::path scenes = dir / "mine", record = dir / "mine.scenario";
    fs::copy(XP_SOURCE_DIR "/scenes", scenes, fs::copy_options::recursive);
    const pid_t game =
        startWindow(display, "--data " + (dir / "play").string() + " --scenes " + scenes.string() +
                                 " --record " + record.string() + " >/dev/null 2>&1");
    ASSERT_GE(game, 0);
    Hand hand(display);
    ASSERT_TRUE(hand.open());
    ASSERT_TRUE(hand.findWindow(10));
    pause(1);
    ASSERT_NE(stopWindow(game), -1);

    const std::string recording = readFile(record);
    EXPECT_NE(recording.find("\nscenes \"mine\" "), std::string::npos) << recording;
    EXPECT_NE(recording.find(" \"build.json="), std::string::npos) << recording;
    EXPECT_NE(recording.find(" \"strings/de.json="), std::string::npos) << recording;
    int status = -1;
    std::string log = headless("--scenario " + record.string() + " 2>&1", status);
    EXPECT_EQ(status, 0) << log;

    std::ofstream(scenes / "park.json", std::ios::app) << "\n";
    log = headless("--scenario " + record.string() + " 2>&1", status);
    EXPECT_EQ(status, 2);
    const auto before = recording.begin() + recording.find("\nscenes ");
    const long line = std::count(recording.begin(), before, '\n') + 2;
    EXPECT_EQ(log, record.string() + ":" + std::to_string(line) + ": the scenes in " +
                       (dir / "mine").string() +
                       " differ from the recorded ones (mine): park.json\n");
}
