/*
 * Loads a regular file into a string and reports failure as a phrase, with nullopt meaning
 * success. The path is opened once, and the type check, size check and read loop all work on that
 * descriptor, so they concern the same file even if the path is replaced meanwhile. The helpers
 * word the refusals. The text is left empty whenever a reason is returned.
 */
#include "engine/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

std::string because(int cause) {
    if (cause == ENOENT || cause == ENOTDIR) return "no such file";
    return std::string("cannot be read (") + std::strerror(cause) + ")";
}

// The limit as the messages name it: "16 MiB", "64 KiB" or "100 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> readFileText(const std::filesystem::path& file, std::size_t limit,
                                        std::string& text) {
    text.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return because(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return because(errno);
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (!S_ISREG(st.st_mode)) return std::string("not a plain file (") + kindOf(st.st_mode) + ")";
    const std::string tooLarge = "larger than " + sizeText(limit);
    if (static_cast<unsigned long long>(st.st_size) > limit) return tooLarge;
    // The file may grow while it is read: one byte past the limit is enough to know.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        // A full buffer either holds limit + 1 bytes, which proves the file too large, or has
        // turned out too small. A file that reports size 0 but holds data starts with 1 byte of
        // room, then gets 4098 or limit + 1, whichever is smaller.
        if (got == text.size()) {
            if (got > limit) break;
            text.resize(std::min(limit + 1, text.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // The room asked for is never zero here, so 0 means end of file.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since later calls may change errno.
            const int cause = errno;
            text.clear();
            return because(cause);
        }
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > limit) {
        text.clear();
        return tooLarge;
    }
    return std::nullopt;
}

}  // namespace engine
