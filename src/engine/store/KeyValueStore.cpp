/*
 * Keeps typed values in memory under string keys and saves them as one tagged JSON file. The
 * constructor locks the folder and loads; set() changes memory only, and flush() or
 * writeInBackground() encodes everything and passes the text to writeFile(), which replaces the
 * file by renaming a finished temporary one. Encoding happens on the calling thread, so the writer
 * thread handles finished text and does not touch _values. _queueMutex guards the queue, the
 * writer's log and the file count; _fileMutex serialises writing. writeFile() takes _queueMutex
 * while _fileMutex is held, so never nest them the other way round.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Threads.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <locale.h>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* FORMAT_NAME = "mipo-store";
constexpr int FORMAT_VERSION = 1;
constexpr const char* FILE_EXTENSION = ".json";
constexpr const char* TEMP_INFIX = ".tmp-";
constexpr size_t TEMP_RANDOM_CHARS = 6; // the XXXXXX of mkostemp
constexpr int MAX_ASIDE_ATTEMPTS = 100;

// Set on a store's writer thread, whose log lines wait for the owning thread.
thread_local bool onWriterThread = false;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string errnoText(int err)
{
    return std::strerror(err);
}

bool fitsInt32(int64_t v)
{
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool isValidUtf8(const std::string& s)
{
    // dump() throws on bad UTF-8 under its default strict handler, which makes it a full check. An
    // allocation failure is not caught here and passes on to the caller.
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// An integer element as the store keeps it, or nothing when it is not a 32-bit integer.
std::optional<int64_t> asInt32(const nlohmann::json& j)
{
    // Unsigned comes first because is_number_integer() is true for unsigned numbers too:
    // 18446744073709551615 read as int64_t would be -1 and pass the range check.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int64_t>(u);
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (fitsInt32(v))
            return v;
    }
    return std::nullopt;
}

// ---- file encoding -------------------------------------------------------------

nlohmann::json encodeValue(const StoreValue& v)
{
    using nlohmann::json;
    // Each value becomes an object with one tag, such as {"int": 5}, so that a real 5 and an
    // integer 5 stay apart when read back.
    switch (v.type()) {
    case json::value_t::boolean:
        return json{{"bool", v.get<bool>()}};
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return json{{"int", v}};
    case json::value_t::number_float: {
        double d = v.get<double>();
        // JSON has no literal for NaN or the infinities and the library would write null, so they
        // go out as strings that decodeValue() turns back.
        if (std::isnan(d))
            return json{{"real", "NaN"}};
        if (std::isinf(d))
            return json{{"real", d > 0 ? "Infinity" : "-Infinity"}};
        return json{{"real", d}};
    }
    case json::value_t::string:
        return json{{"text", v}};
    case json::value_t::array:
        return json{{"ints", v}};
    default:
        return json(); // set() never lets other kinds in
    }
}

// Decodes one tagged entry of the file; the reason is filled on failure.
std::optional<StoreValue> decodeValue(const nlohmann::json& entry, std::string& reason)
{
    if (!entry.is_object() || entry.size() != 1) {
        reason = "an entry is not an object with one type tag";
        return std::nullopt;
    }
    const std::string& tag = entry.begin().key();
    const nlohmann::json& v = entry.begin().value();
    if (tag == "bool") {
        if (v.is_boolean())
            return v;
    } else if (tag == "int") {
        if (auto i = asInt32(v))
            return StoreValue(*i);
    } else if (tag == "real") {
        // Accepts any JSON number, so a whole number under "real" still comes back as a double.
        if (v.is_number())
            return StoreValue(v.get<double>());
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s == "NaN")
                return StoreValue(std::numeric_limits<double>::quiet_NaN());
            if (s == "Infinity")
                return StoreValue(std::numeric_limits<double>::infinity());
            if (s == "-Infinity")
                return StoreValue(-std::numeric_limits<double>::infinity());
        }
    } else if (tag == "text") {
        if (v.is_string())
            return v;
    } else if (tag == "ints") {
        if (v.is_array()) {
            StoreValue list = StoreValue::array();
            for (const auto& e : v) {
                auto i = asInt32(e);
                if (!i) {
                    reason = "a list holds something other than 32-bit integers";
                    return std::nullopt;
                }
                list.push_back(*i);
            }
            return list;
        }
    } else {
        reason = "unknown type tag \"" + tag + "\"";
        return std::nullopt;
    }
    reason = "a \"" + tag + "\" entry holds a value of another type";
    return std::nullopt;
}

// ---- number conversions --------------------------------------------------------

int32_t doubleToInt32(double d)
{
    if (!std::isfinite(d))
        return 0;
    constexpr double TWO_32 = 4294967296.0;
    double m = std::fmod(std::trunc(d), TWO_32); // exact, in (-2^32, 2^32)
    // Brings m into 0 to 2^32 - 1, where the cast to uint32_t is defined. -1 becomes 4294967295
    // and ends as -1; 3000000000 ends as -1294967296; 4294967297.5 ends as 1.
    if (m < 0)
        m += TWO_32;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

double parseDecimal(const std::string& s)
{
    // strtod under the "C" locale so that the decimal point is always '.'.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // The locale is made once and kept for the life of the process; if that failed, the process
    // locale decides the decimal point. textToNumber() has already checked the syntax, so no end
    // pointer is needed.
    return cLocale ? strtod_l(s.c_str(), nullptr, cLocale) : std::strtod(s.c_str(), nullptr);
}

// The numeric value of a text: white space around it is ignored, "" is 0; a decimal
// number with optional sign, fraction and exponent, "Infinity" with optional sign, or
// a hexadecimal integer "0x..."; anything else is NaN.
double textToNumber(const std::string& text)
{
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b]))
        ++b;
    while (e > b && isSpace(text[e - 1]))
        --e;
    std::string s = text.substr(b, e - b);
    if (s.empty())
        return 0;

    // Only an unsigned prefix with something after it counts as hexadecimal: "0x1F" is 1 * 16 + 15
    // = 31, while "0x" and "-0x1F" go on to the decimal scan and end as NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double value = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            int digit;
            char c = s[i];
            if (isDigit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return NOT_A_NUMBER;
            value = value * 16 + digit;
        }
        return value;
    }

    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    if (s.compare(i, std::string::npos, "Infinity") == 0)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++fracDigits;
    }
    // One side of the point may be empty, so "5." and ".5" pass but "." does not.
    if (intDigits + fracDigits == 0)
        return NOT_A_NUMBER;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return NOT_A_NUMBER;
    }
    // Leftovers such as the "px" of "3px" make the whole text invalid; strtod alone would have
    // accepted the 3.
    if (i != s.size())
        return NOT_A_NUMBER;
    return parseDecimal(s);
}

// The shortest text that reads back as the same double, written without exponent for
// magnitudes from 1e-7 up to below 1e21: "1.5", "100", "0.001", "1e+21", "1.5e-7".
std::string numberToText(double d)
{
    if (std::isnan(d))
        return "NaN";
    // Also catches negative zero, which therefore loses its sign.
    if (d == 0)
        return "0";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    if (d < 0)
        return "-" + numberToText(-d);

    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back exactly. 12.5 gives
    // "1.25e+01", which is split into the digits "125" and the exponent 1.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    size_t ePos = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    int exponent = std::atoi(sci.c_str() + ePos + 1);

    int k = static_cast<int>(digits.size());
    int n = exponent + 1; // position of the decimal point after the first n digits
    // Whole numbers: 100 has the digits "1" and n = 3, so two zeros follow.
    if (k <= n && n <= 21)
        return digits + std::string(n - k, '0');
    if (0 < n && n <= 21)
        return digits.substr(0, n) + "." + digits.substr(n);
    // Small fractions: 0.001 has n = -2, so two zeros come before the digit. The smallest n taken
    // here is -5, that of 0.000001.
    if (-6 < n && n <= 0)
        return "0." + std::string(-n, '0') + digits;
    // The rest take an exponent without padding zeros: 1.5e-7 has the digits "15" and n = -6, so
    // the exponent is n - 1 = -7.
    std::string mantissa = k == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
    return mantissa + "e" + (n - 1 >= 0 ? "+" : "-") + std::to_string(std::abs(n - 1));
}

bool writeAll(int fd, const std::string& data)
{
    const char* p = data.data();
    size_t left = data.size();
    // write() may take only part of the data, so the loop goes on from where it stopped, and an
    // interrupted call is repeated. On failure errno is left for the caller to report.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Negative so that they cannot be mistaken for an errno value, which is positive.
constexpr int NOT_REGULAR = -1, TOO_LARGE = -2;
constexpr off_t MAX_STORE_BYTES = 64 << 20;

// Reads the whole file; on failure `err` holds the errno, or NOT_REGULAR for a
// FIFO, device or folder (opened without blocking), or TOO_LARGE.
bool readAll(const std::filesystem::path& path, std::string& out, int& err)
{
    // O_NONBLOCK keeps open() from waiting for a writer when the path is a FIFO; the type check
    // below then turns it away.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MAX_STORE_BYTES) {
        err = !S_ISREG(st.st_mode) ? NOT_REGULAR : st.st_size > MAX_STORE_BYTES ? TOO_LARGE : errno;
        ::close(fd);
        return false;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace

// ---- KeyValueStore -------------------------------------------------------------

KeyValueStore::KeyValueStore(std::filesystem::path folder, std::string id, LogFn log)
    : _folder(std::move(folder)), _log(std::move(log))
{
    _file = _folder / (id + FILE_EXTENSION);
    try {
        lockFolder();
        // Another instance's temporary files are its own, in flight.
        if (!_inUse) removeLeftoverTemps();
        load();
    } catch (...) {
        // Only allocation failures can get here; start empty rather than fail.
        _values.clear();
        logLine("store " + _file.string() + ": opening failed, starting empty");
    }
}

KeyValueStore::~KeyValueStore()
{
    {
        // Set under the mutex so that the writer cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard<std::mutex> lock(_queueMutex);
        _stopping = true;
    }
    _queueChanged.notify_all();
    // The writer finishes what is queued before it stops.
    if (_writer.joinable())
        _writer.join();
    // The writer has ended by now, so its last lines can be passed on while _log still exists.
    deliverLog();
}

// One game at a time per store folder: an advisory lock on the folder itself
// (nothing is created for it). A folder that does not exist yet is locked when
// the first flush creates it.
void KeyValueStore::lockFolder()
{
    int fd = ::open(_folder.empty() ? "." : _folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Leaves _lock empty, which makes writeFile() try again once it has created the folder.
    if (fd < 0)
        return;
    // LOCK_NB makes a held lock fail at once instead of blocking. The kernel drops the lock when
    // its descriptor closes, also after a crash, so no stale lock stays behind.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        // Only a lock held elsewhere sets _inUse and so stops writing; after other errors the
        // store carries on without a lock.
        if (err == EWOULDBLOCK) {
            _inUse = true;
            report("store " + _folder.string() +
                    " is in use by another instance of the game: this one reads it but does not write to it");
        }
        return;
    }
    // The descriptor has to stay open for as long as the lock is wanted; the deleter closes it and
    // so releases the lock.
    _lock = std::shared_ptr<int>(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
}

void KeyValueStore::logLine(const std::string& line) const
{
    try {
        if (_log)
            _log(line);
        else
            std::cerr << line << '\n';
    } catch (...) {
        // A failing logger must not break the store.
    }
}

void KeyValueStore::report(const std::string& line)
{
    if (!onWriterThread) {
        logLine(line);
        return;
    }
    try {
        // Takes _queueMutex, so code running on the writer thread must not hold that mutex when it
        // reports.
        std::lock_guard<std::mutex> lock(_queueMutex);
        _writerLog.push_back(line);
        _writerLogged.store(true, std::memory_order_release);
    } catch (...) {
        // Out of memory: the line is lost, the store is not.
    }
}

void KeyValueStore::deliverLog()
{
    if (!_writerLogged.load(std::memory_order_acquire))
        return;
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _writerLogged.store(false, std::memory_order_relaxed);
        if (_writerLog.empty())
            return;
        // Lines are taken out under the mutex but logged after it is released, so a slow logger
        // does not hold up the writer and one that calls back into the store does not deadlock.
        lines.swap(_writerLog);
    }
    for (const auto& line : lines)
        logLine(line);
}

void KeyValueStore::removeLeftoverTemps()
{
    std::error_code ec;
    const std::string prefix = _file.filename().string() + TEMP_INFIX;
    std::filesystem::directory_iterator it(_folder.empty() ? "." : _folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Both length and prefix must match: for save.json that is "save.json.tmp-" plus six
        // characters, 20 in all, so the temporary files of other stores in the folder are left
        // alone.
        if (name.size() != prefix.size() + TEMP_RANDOM_CHARS || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc))
            continue;
        std::error_code removeEc;
        if (std::filesystem::remove(it->path(), removeEc))
            logLine("store: removed temporary file " + it->path().string() + " left by an interrupted write");
    }
}

void KeyValueStore::load()
{
    std::error_code ec;
    // symlink_status() looks at the link itself, so a dangling link is not taken for a new store.
    // It goes on to readAll(), fails to open and sets _readFailed, which keeps it from being
    // replaced.
    auto st = std::filesystem::symlink_status(_file, ec);
    if (st.type() == std::filesystem::file_type::not_found || ec == std::errc::no_such_file_or_directory ||
        ec == std::errc::not_a_directory)
        return; // a new store
    std::string reason;
    std::string text;
    int err = 0;
    if (!readAll(_file, text, err)) {
        if (err == NOT_REGULAR) {
            reason = "is not a regular file";
        } else if (err == TOO_LARGE) {
            reason = "is too large to be a store file";
        } else {
            // Permissions, I/O, out of descriptors: the file may be fine. It is
            // left as it is, and this run does not write over it.
            _readFailed = true;
            logLine("store file " + _file.string() + " cannot be read now (" + errnoText(err) +
                    "); it is left as it is and this run's progress is not written over it");
            return;
        }
    } else {
        nlohmann::json doc = parseJsonBounded(text);
        if (doc.is_discarded()) {
            reason = "is not valid JSON (or nests deeper than " + std::to_string(MAX_JSON_DEPTH) + ")";
        } else if (!doc.is_object() || doc.value("format", nlohmann::json()) != FORMAT_NAME) {
            reason = "is not a store file";
        } else if (doc.value("version", nlohmann::json()) != FORMAT_VERSION) {
            reason = "has an unknown format version";
        } else if (!doc.contains("values") || !doc["values"].is_object()) {
            reason = "has no values";
        } else {
            for (const auto& [key, entry] : doc["values"].items()) {
                auto value = decodeValue(entry, reason);
                if (!value) {
                    // One bad entry rejects the whole file: keeping the others would let the next
                    // save drop this one for good.
                    reason = "has a bad entry \"" + key + "\": " + reason;
                    break;
                }
                _values.emplace(key, std::move(*value));
            }
        }
    }
    // decodeValue() fills reason only on failure, so an empty one means that the whole file was
    // accepted.
    if (reason.empty())
        return;
    _values.clear();
    logLine("store file " + _file.string() + " " + reason);
    // Set before the attempt: if the move fails it stays set, and writeFile() tries the move again
    // before it replaces anything.
    _asidePending = true;
    moveAside();
}

bool KeyValueStore::moveAside()
{
    const std::string base = _file.string() + ".unreadable-" + std::to_string(std::time(nullptr));
    for (int attempt = 0; attempt < MAX_ASIDE_ATTEMPTS; ++attempt) {
        // The names run base, base-2, base-3 up to base-100, so files set aside within the same
        // second keep apart.
        std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt + 1);
        // RENAME_NOREPLACE makes the kernel refuse an existing target in the same step, so an
        // earlier copy is not overwritten.
        int rc = ::renameat2(AT_FDCWD, _file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // The file system cannot refuse to replace; test first instead.
            std::error_code ec;
            if (std::filesystem::exists(target, ec) || ec) {
                // The same code the kernel gives for a taken name, so the loop moves on to the
                // next one; an exists() that fails also counts as taken.
                errno = EEXIST;
            } else {
                rc = ::rename(_file.c_str(), target.c_str());
            }
        }
        if (rc == 0) {
            _asidePending = false;
            report("store: moved the unreadable file " + _file.string() + " aside to " + target +
                    "; starting with an empty store");
            return true;
        }
        if (errno == ENOENT) {
            _asidePending = false; // someone else removed it; nothing left to keep
            return true;
        }
        if (errno != EEXIST) {
            report("store: cannot move the unreadable file " + _file.string() + " aside to " + target + ": " +
                    errnoText(errno) + "; starting with an empty store that will not replace it");
            return false;
        }
    }
    report("store: cannot move the unreadable file " + _file.string() + " aside: too many earlier copies");
    return false;
}

bool KeyValueStore::has(const std::string& key) const
{
    return _values.count(key) != 0;
}

const StoreValue* KeyValueStore::get(const std::string& key) const
{
    auto it = _values.find(key);
    // The pointer leads into the store's own map, so it is not a snapshot. Null means that the key
    // is absent, which no stored value can look like.
    return it == _values.end() ? nullptr : &it->second;
}

void KeyValueStore::set(const std::string& key, StoreValue value)
{
    using nlohmann::json;
    const char* refusal = nullptr;
    if (!isValidUtf8(key)) {
        refusal = "the key is not valid UTF-8";
    } else {
        switch (value.type()) {
        case json::value_t::boolean:
        case json::value_t::number_float:
            break;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            // Integers that fit are stored as signed, whichever kind came in; 3000000000 is above
            // 2147483647 and becomes a real.
            if (auto i = asInt32(value))
                value = *i;
            else
                value = value.get<double>(); // too wide for an integer; a real keeps it
            break;
        case json::value_t::string:
            if (!isValidUtf8(value.get_ref<const std::string&>()))
                refusal = "the text is not valid UTF-8";
            break;
        case json::value_t::array: {
            StoreValue list = StoreValue::array();
            for (const auto& e : value) {
                // Unlike a single number, a list element that is too wide is refused and not
                // turned into a real.
                auto i = asInt32(e);
                if (!i) {
                    refusal = "a list may only hold 32-bit integers";
                    break;
                }
                list.push_back(*i);
            }
            value = std::move(list);
            break;
        }
        default:
            refusal = "the value is not a boolean, number, text or list";
            break;
        }
    }
    // A refusal leaves any earlier value of the key as it was.
    if (refusal) {
        logLine("store: refused to set \"" + key + "\": " + refusal);
        return;
    }
    _values.insert_or_assign(key, std::move(value));
}

std::vector<std::string> KeyValueStore::keys() const
{
    std::vector<std::string> out;
    out.reserve(_values.size());
    for (const auto& [key, value] : _values)
        out.push_back(key);
    return out;
}

std::optional<std::string> KeyValueStore::encodeFile()
{
    const auto replace = nlohmann::json::error_handler_t::replace;
    std::string text;
    try {
        text = "{\n  \"format\": \"" + std::string(FORMAT_NAME) + "\",\n  \"version\": " +
               std::to_string(FORMAT_VERSION) + ",\n  \"values\": {";
        bool first = true;
        for (const auto& [key, value] : _values) {
            text += first ? "\n    " : ",\n    ";
            // The replace handler swaps bad UTF-8 for a substitute character instead of throwing,
            // so one text cannot stop the whole save.
            text += nlohmann::json(key).dump(-1, ' ', false, replace) + ": " +
                    encodeValue(value).dump(-1, ' ', false, replace);
            first = false;
        }
        text += first ? "}\n}\n" : "\n  }\n}\n";
    } catch (const std::exception& e) {
        logLine("store " + _file.string() + ": cannot write out: " + e.what());
        return std::nullopt;
    }
    return text;
}

bool KeyValueStore::flush()
{
    const auto start = std::chrono::steady_clock::now();
    // Queued text is older than _values; if it were written after this flush, it would put old
    // content back.
    waitForWrites();
    auto text = encodeFile();
    bool ok = false;
    if (text) {
        std::lock_guard<std::mutex> lock(_fileMutex);
        ok = writeFile(*text);
    }
    noteCall(secondsSince(start));
    return ok;
}

void KeyValueStore::noteCall(double seconds)
{
    ++_stats.requests;
    _stats.callerSeconds += seconds;
    _stats.longestCallSeconds = std::max(_stats.longestCallSeconds, seconds);
}

KeyValueStore::WriteStats KeyValueStore::writeStats() const
{
    // The writer thread raises filesWritten, hence the mutex.
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _stats;
}

void KeyValueStore::writeInBackground()
{
    const auto start = std::chrono::steady_clock::now();
    deliverLog();
    auto text = encodeFile();
    if (!text)
        return noteCall(secondsSince(start));
    auto writeNow = [this](const std::string& t) {
        std::lock_guard<std::mutex> lock(_fileMutex);
        writeFile(t);
    };
    if constexpr (!HAVE_THREADS) {
        writeNow(*text);
        return noteCall(secondsSince(start));
    }
    try {
        {
            std::lock_guard<std::mutex> lock(_queueMutex);
            // Replaces any text still waiting. Each text is a full snapshot, so several saves
            // during one slow write end in a single further write.
            _queuedText = std::move(*text);
            if (!_writer.joinable())
                _writer = std::thread(&KeyValueStore::writerLoop, this);
        }
        _queueChanged.notify_all();
    } catch (const std::exception& e) {
        // No thread to be had: write here and now instead.
        std::optional<std::string> queued;
        {
            std::lock_guard<std::mutex> lock(_queueMutex);
            // The text was queued before the thread failed to start, so it is taken back; left
            // there, waitForWrites() would wait for ever.
            queued.swap(_queuedText);
        }
        logLine("store " + _file.string() + ": no background writer (" + e.what() + "); writing at once");
        if (queued) writeNow(*queued);
    }
    noteCall(secondsSince(start));
}

bool KeyValueStore::waitForWrites()
{
    bool ok;
    {
        std::unique_lock<std::mutex> lock(_queueMutex);
        // Both must be clear: the text leaves the queue before it is on disk, and _writing covers
        // that gap.
        _queueChanged.wait(lock, [this] { return !_queuedText && !_writing; });
        // The result of the writer thread's latest write; flush() ignores it and writes the
        // current values itself.
        ok = _lastWriteOk;
    }
    deliverLog();
    return ok;
}

void KeyValueStore::writerLoop()
{
    onWriterThread = true;
    std::unique_lock<std::mutex> lock(_queueMutex);
    for (;;) {
        _queueChanged.wait(lock, [this] { return _queuedText || _stopping; });
        if (!_queuedText)
            return; // stopping, and nothing left to write
        std::string text = std::move(*_queuedText);
        _queuedText.reset();
        // Set in the same locked section that empties the queue, so waitForWrites() cannot see an
        // idle moment in between.
        _writing = true;
        // Released during the disk work so that the owning thread can queue newer text without
        // waiting for it.
        lock.unlock();
        bool ok = false;
        {
            std::lock_guard<std::mutex> file(_fileMutex);
            ok = writeFile(text);
        }
        lock.lock();
        _writing = false;
        _lastWriteOk = ok;
        // Wakes everyone, because the writer and waitForWrites() sleep on the same condition
        // variable.
        _queueChanged.notify_all();
    }
}

bool KeyValueStore::writeFile(const std::string& text)
{
    // Callers hold _fileMutex but not _queueMutex, which report() and the count at the end may
    // take. These two flags are never cleared here, so the refusal lasts and is logged once.
    if (_inUse || _readFailed) {
        if (!_refusalLogged)
            report("store " + _file.string() + ": not written (" +
                    (_inUse ? std::string("in use by another instance of the game") : "the file could not be read") + ")");
        _refusalLogged = true;
        return false;
    }
    if (_asidePending && !moveAside()) {
        report("store " + _file.string() + ": not written, it would replace the unreadable file");
        return false;
    }

    std::error_code ec;
    if (!_folder.empty()) {
        std::filesystem::create_directories(_folder, ec);
        if (ec) {
            report("store " + _file.string() + ": cannot create the folder " + _folder.string() + ": " + ec.message());
            return false;
        }
    }
    if (!_lock) {
        // The folder may exist only since the call above, and another instance may have locked it
        // first, so _inUse is tested again.
        lockFolder();
        if (_inUse) {
            report("store " + _file.string() + ": not written (in use by another instance of the game)");
            return false;
        }
    }

    // The temporary file sits beside the store file because rename() cannot cross file systems.
    // mkostemp() replaces the six X in place, so tempName then holds the real name.
    std::string tempName = _file.string() + TEMP_INFIX + std::string(TEMP_RANDOM_CHARS, 'X');
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        report("store " + _file.string() + ": cannot create a temporary file: " + errnoText(errno));
        return false;
    }
    const char* step = nullptr;
    // The data is synced before the rename, so that after a power loss the store's name does not
    // lead to a file whose contents never reached the disk.
    if (!writeAll(fd, text))
        step = "write";
    else if (::fsync(fd) != 0)
        step = "fsync";
    // Saved before close(), which may change errno; it is used only when step is set.
    int err = errno;
    if (::close(fd) != 0 && !step) {
        step = "close";
        err = errno;
    }
    // The rename swaps in the complete file in one step, so a reader finds either the old contents
    // or the new.
    if (!step && ::rename(tempName.c_str(), _file.c_str()) != 0) {
        step = "rename";
        err = errno;
    }
    if (step) {
        ::unlink(tempName.c_str());
        report("store " + _file.string() + ": writing failed at " + step + ": " + errnoText(err));
        return false;
    }

    // Make the rename itself durable.
    const std::string dir = _folder.empty() ? "." : _folder.string();
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        report("store " + _file.string() + ": written, but cannot open its folder to sync it: " + errnoText(errno));
        return false;
    }
    // EINVAL and ENOTSUP mean that the file system cannot sync a folder, which counts as success.
    bool synced = ::fsync(dirFd) == 0 || errno == EINVAL || errno == ENOTSUP;
    err = errno;
    ::close(dirFd);
    // The new contents are already in place here; false says only that they may not survive a
    // power loss.
    if (!synced) {
        report("store " + _file.string() + ": written, but syncing its folder failed: " + errnoText(err));
        return false;
    }
    std::lock_guard<std::mutex> lock(_queueMutex);
    ++_stats.filesWritten;
    return true;
}

// ---- conversions ---------------------------------------------------------------

int32_t storeToInt32(const StoreValue* v)
{
    if (!v)
        return 0;
    switch (v->type()) {
    case StoreValue::value_t::boolean:
        return v->get<bool>() ? 1 : 0;
    case StoreValue::value_t::number_integer:
        // Keeps the low 32 bits, the same wrap-round as in doubleToInt32().
        return static_cast<int32_t>(static_cast<uint32_t>(v->get<int64_t>()));
    case StoreValue::value_t::number_unsigned:
        return static_cast<int32_t>(static_cast<uint32_t>(v->get<uint64_t>()));
    case StoreValue::value_t::number_float:
        return doubleToInt32(v->get<double>());
    case StoreValue::value_t::string:
    case StoreValue::value_t::array:
        // Goes by way of a number: "12.9" gives 12, [7] gives "7" and so 7, and [1,2] gives "1,2",
        // then NaN and finally 0.
        return doubleToInt32(storeToNumber(v));
    default:
        return 0;
    }
}

double storeToNumber(const StoreValue* v)
{
    // A missing value is not a number, whereas an empty text or an empty list counts as 0.
    if (!v)
        return std::numeric_limits<double>::quiet_NaN();
    switch (v->type()) {
    case StoreValue::value_t::boolean:
        return v->get<bool>() ? 1 : 0;
    case StoreValue::value_t::number_integer:
    case StoreValue::value_t::number_unsigned:
    case StoreValue::value_t::number_float:
        return v->get<double>();
    case StoreValue::value_t::string:
        return textToNumber(v->get_ref<const std::string&>());
    case StoreValue::value_t::array:
        return textToNumber(storeToText(v));
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

bool storeToBoolean(const StoreValue* v)
{
    if (!v)
        return false;
    switch (v->type()) {
    case StoreValue::value_t::boolean:
        return v->get<bool>();
    case StoreValue::value_t::number_integer:
        return v->get<int64_t>() != 0;
    case StoreValue::value_t::number_unsigned:
        return v->get<uint64_t>() != 0;
    case StoreValue::value_t::number_float: {
        double d = v->get<double>();
        // NaN compares unequal to 0, so it needs its own test to count as false.
        return d != 0 && !std::isnan(d);
    }
    case StoreValue::value_t::string:
        // Only the length matters, so "0" and "false" are both true.
        return !v->get_ref<const std::string&>().empty();
    case StoreValue::value_t::null:
    case StoreValue::value_t::discarded:
        return false;
    default:
        return true; // lists and anything else that is there
    }
}

std::string storeToText(const StoreValue* v)
{
    if (!v)
        return "";
    switch (v->type()) {
    case StoreValue::value_t::boolean:
        return v->get<bool>() ? "true" : "false";
    case StoreValue::value_t::number_integer:
        return std::to_string(v->get<int64_t>());
    case StoreValue::value_t::number_unsigned:
        return std::to_string(v->get<uint64_t>());
    case StoreValue::value_t::number_float:
        return numberToText(v->get<double>());
    case StoreValue::value_t::string:
        return v->get<std::string>();
    case StoreValue::value_t::array: {
        std::string out;
        bool first = true;
        for (const auto& e : *v) {
            if (!first)
                out += ',';
            // Elements go through this same conversion, so [1, 2, 3] becomes "1,2,3" and an empty
            // list becomes an empty text.
            out += storeToText(&e);
            first = false;
        }
        return out;
    }
    default:
        return "";
    }
}

} // namespace engine
