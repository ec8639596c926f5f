#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A stored value is one of: boolean, 32-bit integer (number_integer), 64-bit real
// (number_float), text (string) or list of 32-bit integers (array).
using StoreValue = nlohmann::json;

// The persistent key/value store: one JSON file per store id, read once when opened,
// held in memory and written out as a whole on flush() or, off the calling thread,
// by writeInBackground().
//
// File format (UTF-8 JSON, one value per line, keys sorted):
//   {
//     "format": "mipo-store",
//     "version": 1,
//     "values": {
//       "fristOpen": {"bool": true},
//       "gold": {"int": 100},
//       "initTime": {"real": 1700000000000.0},
//       "currentLevelClass": {"text": "GameSceneTheGirl"},
//       "tipsUnlockState": {"ints": [1, 0, 3]}
//     }
//   }
// The tag keeps each type exact across a round trip: a real that holds a whole number
// stays a real, an integer stays an integer. Reals that JSON cannot spell are written
// as the texts "NaN", "Infinity" and "-Infinity" under the "real" tag.
class KeyValueStore {
public:
    using LogFn = std::function<void(const std::string&)>;

    // Opens the store <folder>/<id>.json; nothing is created until flush(). `id` must be
    // a plain file name. A missing file is an empty store. A file that cannot be read or
    // does not hold a valid store is renamed aside to "<file>.unreadable-<unix time>"
    // (never overwriting anything), a log line names both paths and the store starts
    // empty. A FIFO, device or folder at the path counts as unreadable; it is opened
    // without blocking. A file that exists but cannot be read for a passing reason
    // (permissions, I/O, no descriptors) is left as it is and never written over.
    // The folder is locked against a second instance, which reads the store but
    // never writes it or removes the first one's temporary files. Otherwise,
    // temporary files left by an interrupted flush are removed. Never throws.
    // Without a log function, log lines go to stderr.
    KeyValueStore(std::filesystem::path folder, std::string id, LogFn log = {});
    // Waits for a background write still in flight, then stops the writer.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool has(const std::string& key) const;
    // nullptr when absent. The pointer stays valid until the same key is set again.
    const StoreValue* get(const std::string& key) const;
    // Changes the value in memory only. Unsigned integers that fit are kept as integers;
    // integers beyond 32 bits are kept as reals. Any other kind of value (null, object,
    // a list with anything but 32-bit integers, text or key that is not valid UTF-8) is
    // refused with a log line and the key keeps its old value.
    void set(const std::string& key, StoreValue value);
    // Writes the whole store out atomically: a temporary file in the same folder, write,
    // fsync, rename over the store file, fsync the folder. Creates the folder if needed.
    // Returns false with a log line on failure; the old file is then left as it was.
    // Waits for any background write first, so the newest state is the one on disk.
    bool flush();
    // The same write, done by a writer thread: the values are taken now (a few
    // microseconds), the file work happens off the calling thread. Writes that
    // queue up while one is in flight collapse into one of the newest values.
    // A crash leaves the old or the new file, as with flush().
    void writeInBackground();
    // Blocks until no background write is queued or in flight, then passes on
    // the writer's log lines. Returns whether the last background write succeeded.
    bool waitForWrites();
    // Passes the writer's log lines to the log function on the calling thread
    // (the one that owns the store). Cheap when there are none.
    void deliverLog();

    // What the writes cost the thread that asks for them (flush() and
    // writeInBackground() alike), and how many files reached the disk.
    struct WriteStats {
        long long requests = 0, filesWritten = 0;
        double callerSeconds = 0, longestCallSeconds = 0;
    };
    WriteStats writeStats() const;

    std::vector<std::string> keys() const; // sorted
    const std::filesystem::path& file() const { return _file; }

private:
    void load();
    bool moveAside();
    void removeLeftoverTemps();
    void lockFolder();
    void logLine(const std::string& line) const;
    // A log line from the file work: queued when on the writer thread.
    void report(const std::string& line);
    std::optional<std::string> encodeFile();
    // The file work of a flush; callers hold _fileMutex.
    bool writeFile(const std::string& text);
    void writerLoop();
    void noteCall(double seconds);

    std::filesystem::path _folder;
    std::filesystem::path _file;
    LogFn _log;
    std::map<std::string, StoreValue> _values;
    // An unreadable file that could not be renamed aside; flush() must not replace it.
    bool _asidePending = false;
    // The folder's lock; released when the store closes.
    std::shared_ptr<int> _lock;
    // Another instance holds the lock: read, never write or clean up.
    bool _inUse = false;
    // The file exists but could not be read (permissions, I/O): never write over it.
    bool _readFailed = false;
    bool _refusalLogged = false;

    // One file write at a time, on either thread; guards the file state above.
    std::mutex _fileMutex;
    // The background writer: the newest text waiting, whether a write is in flight.
    mutable std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    std::optional<std::string> _queuedText;
    bool _writing = false, _stopping = false, _lastWriteOk = true;
    std::vector<std::string> _writerLog;
    std::atomic<bool> _writerLogged{false};  // _writerLog has lines: the frame's check takes no lock
    std::thread _writer;
    WriteStats _stats;  // filesWritten under _queueMutex
};

// Conversions behind the game's typed reads. They follow the loose rules of a script
// language: a list converts through its text form ("1,2,3"), texts are parsed as
// decimal numbers (surrounding white space allowed, "" is 0, "Infinity", "0x1F").

// Absent 0; true 1, false 0; reals truncated toward zero and wrapped modulo 2^32
// (NaN and infinities 0); text by its numeric value, 0 when it is not a number.
int32_t storeToInt32(const StoreValue* v);
// Absent NaN; true 1, false 0; text by its numeric value, NaN when it is not a number.
double storeToNumber(const StoreValue* v);
// Absent false; numbers true unless 0 or NaN; text true unless empty; lists true.
bool storeToBoolean(const StoreValue* v);
// Absent ""; "true"/"false"; integers plain; reals in the shortest form that reads back
// to the same value ("1.5", "100" for 100.0, "1e+21", "NaN"); lists joined by ",".
std::string storeToText(const StoreValue* v);

} // namespace engine
