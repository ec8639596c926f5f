/*
 * Loads a file into a byte vector through POSIX calls, turning each failure into a text in `why`.
 * The type and size checks run on the open descriptor, so the file that was checked is the one
 * that is read.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& why,
                   std::size_t maxBytes) {
    out.clear();
    // Non-blocking, so that a FIFO in the file's place cannot stall the frame loop.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = errno == ENOENT ? "missing file" : std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        why = std::string("cannot read its size: ") + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        why = "a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // The announced size is the upper limit: a file that grows meanwhile is cut there, and one
        // announced at 100 bytes that ends after 60 is trimmed to 60 below.
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        ok = true;
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // A signal interrupted the call before any byte arrived, so the same request is made
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::string("read error: ") + std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;  // shrank while being read: keep what is there
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    // An error midway leaves no partial bytes for the caller.
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
