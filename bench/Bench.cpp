/*
 * Runs a measurement in a forked child and reads memory and scheduling figures from the kernel's
 * /proc files. The child fills a byte buffer and sends it through a pipe; the parent accepts it
 * only if the whole buffer arrived and the child exited with 0. The memory and sleep counts share
 * one text lookup, statusField, which gives -1 when a file or field is missing.
 */
#include "Bench.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bench {

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 before the cast rounds to the nearest index: 300 samples at p 0.99 give 0.99 *
    // 299 + 0.5 = 296.51, so index 296. With an even count the median is the upper middle sample,
    // index 2 of 4.
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

namespace {
// A "Name:  123 kB" field of a /proc status file.
long long statusField(const std::string& file, const char* name) {
    std::ifstream in(file);
    std::string line;
    size_t n = std::strlen(name);
    while (std::getline(in, line))
        if (line.compare(0, n, name) == 0 && line.size() > n && line[n] == ':') return std::atoll(line.c_str() + n + 1);
    return -1;
}

bool writeAll(int fd, const void* p, size_t n) {
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        ssize_t w = write(fd, c, n);
        if (w <= 0) return false;
        c += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool readAll(int fd, void* p, size_t n) {
    char* c = static_cast<char*>(p);
    while (n > 0) {
        ssize_t r = read(fd, c, n);
        if (r <= 0) return false;
        c += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}
}  // namespace

long residentKb() { return static_cast<long>(statusField("/proc/self/status", "VmRSS")); }
long peakResidentKb() { return static_cast<long>(statusField("/proc/self/status", "VmHWM")); }

bool resetPeak() {
    // Writing 5 to clear_refs resets the peak resident size to the current one.
    int fd = open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0) return false;
    bool ok = write(fd, "5", 1) == 1;
    close(fd);
    return ok;
}

long long sleepsOfThread(long tid) {
    return statusField("/proc/self/task/" + std::to_string(tid) + "/status", "voluntary_ctxt_switches");
}

long long sleepsOfProcess() {
    long long sum = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        long long n = statusField((e.path() / "status").string(), "voluntary_ctxt_switches");
        // A thread can end between the listing and the read; its -1 must not lower the sum.
        if (n > 0) sum += n;
    }
    return sum;
}

long currentThreadId() { return static_cast<long>(syscall(SYS_gettid)); }

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

std::string chooseWindowDriver() {
    std::string name = haveDisplay() ? "x11" : "dummy";
    SDL_setenv("SDL_VIDEODRIVER", name.c_str(), 1);
    return name;
}

StoreDir::StoreDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mipo-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
}

StoreDir::~StoreDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

mipo::app::Options gameOptions(bool headless, const StoreDir& store, int width, int height) {
    mipo::app::Options o;
    o.headless = headless;
    o.data = MIPO_BENCH_DATA_DIR;
    o.seed = 1;
    o.width = width;
    o.height = height;
    if (!store.path.empty()) o.store = store.path;
    return o;
}

namespace detail {
bool runInChild(const std::function<bool(void* out)>& fn, void* result, std::size_t size) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return false;
    // Text still buffered here would be copied into the child and printed twice, once by each
    // process.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        close(pipefd[0]);
        close(pipefd[1]);
        return false;
    }
    if (pid == 0) {
        close(pipefd[0]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
        std::vector<char> buf(size);
        bool ok = false;
        try {
            ok = fn(buf.data()) && writeAll(pipefd[1], buf.data(), size);
        } catch (...) {
            ok = false;
        }
        std::fflush(stdout);
        // _exit skips the static destructors and atexit handlers inherited from the parent, and
        // does not flush stdio, hence the fflush before it.
        _exit(ok ? 0 : 1);
    }
    // The parent must drop its own write end, or readAll would wait forever on a child that died
    // without writing.
    close(pipefd[1]);
    // Read before waitpid: a result larger than the pipe's capacity would leave the child blocked
    // in write while the parent waited for its exit.
    bool ok = readAll(pipefd[0], result, size);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace detail

}  // namespace bench
