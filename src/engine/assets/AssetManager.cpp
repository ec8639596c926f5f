/*
 * Turns queued paths into named textures, sounds, XML documents and bundles. Queued items go
 * either to a foreground run with progress reports or to a background run, and advance() serves
 * the background only while no foreground run is busy. Both runs pass each item through
 * loadRunItem, which collects a bundle's files in _pending and builds the bundle after its last
 * one. Worker threads read and decode files, while texture upload and changes to the maps stay
 * with the caller of advance(), of a lookup or of a removal.
 */
#include "engine/assets/AssetManager.h"

#include "engine/assets/PngDecode.h"
#include "engine/core/FileRead.h"
#include "engine/core/Threads.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>
#include <pugixml.hpp>

#include "engine/audio/SoundMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
// Answers the lower-case extension without its dot. A dot in a folder name does not count:
// "v1.2/readme" gives "".
std::string extensionOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(path.substr(dot + 1));
}
bool isRemote(const std::string& p) { return p.rfind("http://", 0) == 0 || p.rfind("https://", 0) == 0; }
}  // namespace

SDL_Surface* AssetManager::decodePicture(const std::vector<std::uint8_t>& bytes) {
    if (SDL_Surface* s = decodePngFast(bytes.data(), bytes.size())) return s;
    // The final 1 makes SDL_image close the RWops itself; the bytes are only borrowed during the
    // call and stay the caller's.
    return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

AssetManager::AssetManager(fs::path dataRoot, SDL_Renderer* renderer, SoundMixer* mixer)
    : _root(std::move(dataRoot)), _renderer(renderer), _mixer(mixer) {}

// _decoding and _preloaded hold std::async futures, whose destruction waits for the task.
// Destroying the manager therefore blocks until running decodes end, and the mixer they point to
// must live that long.
AssetManager::~AssetManager() = default;

void AssetManager::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// "ui/hero.v2.png?x=1" becomes "hero.v2": the query goes first, so that a slash or dot inside it
// cannot mislead the later cuts. A leading dot is kept, so ".json" stays ".json". Files of the
// same name in different folders share one key, and the later load replaces the earlier.
std::string AssetManager::assetName(const std::string& path) {
    std::string p = path;
    auto q = p.find_first_of("?#");
    if (q != std::string::npos) p = p.substr(0, q);
    auto slash = p.find_last_of("/\\");
    if (slash != std::string::npos) p = p.substr(slash + 1);
    auto dot = p.find_last_of('.');
    if (dot != std::string::npos && dot > 0) p = p.substr(0, dot);
    return p;
}

fs::path AssetManager::resolve(const std::string& path) const {
    if (path.rfind("file://", 0) == 0) return fs::path(path.substr(7));
    fs::path rel(path);
    if (rel.is_absolute()) return rel;
    return _root / rel;
}

bool AssetManager::fileExists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(resolve(path), ec);
}

bool AssetManager::readFile(const std::string& path, std::vector<std::uint8_t>& out) const {
    std::string why;
    if (readWholeFile(resolve(path), out, why)) return true;
    // Set on failure only, so it is meaningful just after a false answer. Worker tasks keep their
    // error text in their own result instead of sharing this member.
    _readError = why;
    return false;
}

void AssetManager::enqueueBundle(const std::string& name, std::vector<std::string> paths, double fps) {
    // The last path carries the flag that triggers finishBundle, so a bundle's files must stay in
    // this order. An empty list queues nothing, and no bundle is built for it.
    for (size_t i = 0; i < paths.size(); ++i) _queue.push_back({paths[i], name, fps, i + 1 == paths.size()});
    if (paths.empty()) logLine("资源: bundle " + name + " queued without files");
}

void AssetManager::enqueue(const std::string& path) { _queue.push_back({path, "", 60, false}); }

bool AssetManager::loadQueue(Progress progress, LifeBinding owner) {
    if (_running) {
        // The refused files remain in _queue, so a later loadQueue or loadInBackground still picks
        // them up.
        logLine("资源: a loading run is busy; the new queue of " + std::to_string(_queue.size()) +
                " files is refused");
        return false;
    }
    _run = std::move(_queue);
    _queue.clear();
    _runIndex = 0;
    _running = true;
    _progress = std::move(progress);
    _progressOwner = owner;
    return true;
}

void AssetManager::loadInBackground() {
    // A used-up list is emptied before new items join. A list still in progress keeps its index,
    // because _decoding belongs to the item at that position.
    if (_backgroundIndex >= _background.size()) {
        _background.clear();
        _backgroundIndex = 0;
    }
    for (auto& item : _queue) _background.push_back(std::move(item));
    _queue.clear();
}

void AssetManager::finishBackground() {
    // The worker's file is the one at _backgroundIndex, so it is taken in first, waiting if need
    // be; the rest then load on this thread in queue order.
    if (_decoding.valid()) {
        Prepared prepared = _decoding.get();
        const Item item = _background[_backgroundIndex++];
        loadRunItem(item, &prepared);
    }
    while (_backgroundIndex < _background.size()) {
        const Item item = _background[_backgroundIndex++];
        loadRunItem(item);
    }
    _background.clear();
    _backgroundIndex = 0;
}

// loadItem reports a failed file by logging and returning, so the bundle is still finished when
// its last file could not be read.
void AssetManager::loadRunItem(const Item& item, Prepared* prepared) {
    loadItem(item, prepared);
    if (!item.bundle.empty() && item.lastOfBundle) finishBundle(item);
}

// Takes in the file a worker has ready, then goes on until the budget is spent or the next file is
// handed to a worker. With a budget of 0 the time check holds after the first item, which gives
// exactly one file a call.
void AssetManager::advanceBackground(double budgetSeconds) {
    auto start = std::chrono::steady_clock::now();
    auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    if (_decoding.valid()) {
        // An unfinished decode ends this frame's work instead of letting later files overtake it,
        // so the load order is kept.
        if (_decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        Prepared prepared = _decoding.get();
        const Item item = _background[_backgroundIndex++];
        loadRunItem(item, &prepared);
        if (spent() >= budgetSeconds) return;
    }
    while (_backgroundIndex < _background.size()) {
        const Item& next = _background[_backgroundIndex];
        // With a frame budget (a window), pictures and sounds are read and decoded
        // on a worker thread and only taken in here; without one, what loads on
        // which frame stays the same from run to run.
        if (budgetSeconds > 0 && decodesOnWorker(fileToLoad(next))) {
            try {
                _decoding = prepareOnWorker(fileToLoad(next));
                // The index stays on this item until its result is collected, by a later call or
                // by finishBackground.
                return;
            } catch (const std::system_error&) {
                // No thread to be had: decode it here.
            }
        }
        const Item item = next;
        ++_backgroundIndex;
        loadRunItem(item);
        if (spent() >= budgetSeconds) break;
    }
    if (_backgroundIndex >= _background.size()) {
        _background.clear();
        _backgroundIndex = 0;
    }
}

// One step of whichever run is active. At least one file is loaded even when the budget is 0,
// since the time is checked after each file.
void AssetManager::advance(double budgetSeconds) {
    if (!_running && !backgroundPending()) return;
    auto start = std::chrono::steady_clock::now();
    auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    if (!_running) {
        // The background run has the frames no queue run wants.
        advanceBackground(budgetSeconds);
        return;
    }
    while (_runIndex < _run.size()) {
        const Item item = _run[_runIndex];
        loadRunItem(item);
        ++_runIndex;
        if (spent() >= budgetSeconds) break;
    }
    // With 4 files, one loaded gives 0.25. A run started with an empty queue goes straight to 1.0,
    // so its callback still hears of the end.
    double ratio = _run.empty() ? 1.0 : static_cast<double>(_runIndex) / static_cast<double>(_run.size());
    if (_runIndex >= _run.size()) {
        _running = false;
        _run.clear();
        ratio = 1.0;
    }
    // The callback may start another run.
    Progress cb = _progress;
    LifeBinding owner = _progressOwner;
    // Cleared before the call: a loadQueue made inside the callback stores its own _progress,
    // which clearing afterwards would wipe out.
    if (ratio >= 1.0) _progress = nullptr;
    if (cb && owner.alive()) cb(ratio);
}

void AssetManager::fail(const std::string& path, const std::string& why) {
    logLine("资源: cannot load " + path + " (" + resolve(path).string() + "): " + why);
}

// Static, and works on its argument alone, so it can run on a worker thread. The result holds
// either a surface or an error text.
AssetManager::DecodedPicture AssetManager::decodeFile(const fs::path& file) {
    DecodedPicture out;
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(file, bytes, out.error)) return out;
    // A PNG says its size up front: refuse a huge one before decoding it.
    static const std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the 8-byte signature, the 8-byte chunk header and the two 4-byte sizes at
    // offsets 16 and 20. The sizes are big-endian: 00 00 10 00 reads as 4096.
    if (bytes.size() >= 24 && std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 8, bytes.begin())) {
        auto be32 = [&](size_t at) {
            return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
                   std::uint32_t(bytes[at + 3]);
        };
        std::uint32_t w = be32(16), h = be32(20);
        if (w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE) {
            out.error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                        std::to_string(MAX_TEXTURE_SIDE) + " on a side";
            return out;
        }
    }
    SDL_Surface* s = decodePicture(bytes);
    if (!s) {
        out.error = std::string("not a readable picture: ") + IMG_GetError();
        return out;
    }
    // Other formats show their size only once decoded, so the limit is checked again here. The
    // surface has no owner yet and must be freed by hand.
    if (s->w > static_cast<int>(MAX_TEXTURE_SIDE) || s->h > static_cast<int>(MAX_TEXTURE_SIDE)) {
        out.error = "a picture of " + std::to_string(s->w) + " x " + std::to_string(s->h) + " pixels is too large";
        SDL_FreeSurface(s);
        return out;
    }
    out.surface.reset(s);
    return out;
}

// Takes the picture by value, so its surface is freed on every way out.
std::shared_ptr<TextureSource> AssetManager::upload(const std::string& path, DecodedPicture picture) {
    if (!picture.surface) {
        fail(path, picture.error);
        return nullptr;
    }
    auto src = TextureSource::fromSurface(_renderer, picture.surface.get());
    if (!src) {
        fail(path, std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    // Remembered weakly, so that this list does not keep a texture alive; restoreTextures needs
    // the path to read the file again.
    _textureFiles.emplace_back(src, path);
    return src;
}

// Tries the cheapest source first: pixels handed in, then a preloaded result, then reading and
// decoding on this thread.
std::shared_ptr<TextureSource> AssetManager::loadTexture(const std::string& path, DecodedPicture* decoded) {
    if (decoded) return upload(path, std::move(*decoded));
    if (auto early = takePreloaded(path)) return upload(path, std::move(early->picture));
    return upload(path, decodeFile(resolve(path)));
}

void AssetManager::preload(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        if (!decodesOnWorker(path) || _preloaded.count(path)) continue;
        std::string ext = extensionOf(path);
        // A worker copies the mixer pointer when it starts, so a sound begun without a mixer would
        // come back undecoded. It waits for attach() instead.
        if ((ext == "mp3" || ext == "ogg" || ext == "wav") && !_mixer) {
            _soundsToPreload.push_back(path);
            continue;
        }
        try {
            _preloaded.emplace(path, prepareOnWorker(path));
        } catch (const std::system_error&) {
            return;  // no threads to be had: everything loads the ordinary way
        }
    }
}

void AssetManager::attach(SDL_Renderer* renderer, SoundMixer* mixer) {
    _renderer = renderer;
    _mixer = mixer;
    // The list is emptied before preload walks it; with the mixer now set, no sound is put back on
    // it.
    if (_mixer) preload(std::exchange(_soundsToPreload, {}));
}

// The key is the path exactly as given to preload, so another spelling of the same file misses. A
// future yields its result once, so the entry is erased and a second load reads the file again.
std::optional<AssetManager::Prepared> AssetManager::takePreloaded(const std::string& path) {
    auto it = _preloaded.find(path);
    if (it == _preloaded.end()) return std::nullopt;
    Prepared p = it->second.get();
    _preloaded.erase(it);
    return p;
}

TexturePtr AssetManager::loadPictureNow(const std::string& path) {
    auto src = loadTexture(path);
    if (!src) return nullptr;
    return std::make_shared<Texture>(src, Rect{0, 0, double(src->width()), double(src->height())}, 1.0);
}

std::string AssetManager::fileToLoad(const Item& item) const {
    // The project ships PNG textures; a compressed-texture name resolves to the PNG beside it.
    if (extensionOf(item.path) == "atf" && !fileExists(item.path))
        return item.path.substr(0, item.path.size() - 3) + "png";
    return item.path;
}

bool AssetManager::decodesOnWorker(const std::string& path) {
    std::string ext = extensionOf(path);
    return HAVE_THREADS && !isRemote(path) && (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "mp3" || ext == "ogg" || ext == "wav");
}

std::future<AssetManager::Prepared> AssetManager::prepareOnWorker(const std::string& path) const {
    std::string ext = extensionOf(path);
    bool sound = ext == "mp3" || ext == "ogg" || ext == "wav";
    // Everything the task needs is captured by value, with the path already resolved, so it
    // touches no member of the manager. launch::async forces a real thread, and std::system_error
    // is thrown when none can be started; both callers catch it.
    return std::async(std::launch::async, [file = resolve(path), name = assetName(path), sound, mixer = _mixer] {
        Prepared p;
        if (!sound) {
            p.picture = decodeFile(file);
        } else {
            std::vector<std::uint8_t> bytes;
            if (!readWholeFile(file, bytes, p.error))
                p.unreadable = true;
            else if (mixer)
                p.sound = mixer->decode(name, bytes, p.error);
        }
        // The thread ends with the task: SDL's per-thread data (its error text) goes with it.
        SDL_TLSCleanup();
        return p;
    });
}

// Sorts one file by extension, into its pending bundle or into the map for loose files. Failures
// are logged and leave an already loaded entry of that name in place.
void AssetManager::loadItem(const Item& item, Prepared* prepared) {
    std::string path = fileToLoad(item);
    std::string ext = extensionOf(path);
    // `early` owns the result that `prepared` then points into, so it has to live until the
    // function ends.
    std::optional<Prepared> early = prepared ? std::nullopt : takePreloaded(path);
    if (early) prepared = &*early;
    if (_verbose) logLine("资源加载: " + path);
    if (isRemote(path)) {
        fail(path, "web addresses are not fetched");
        if (!item.bundle.empty()) _pending[item.bundle].ok = false;
        return;
    }
    std::string name = assetName(path);
    if (!item.bundle.empty()) {
        // Creates the entry on the bundle's first file, even one that fails, so finishBundle finds
        // something to judge.
        PendingBundle& pb = _pending[item.bundle];
        std::vector<std::uint8_t> bytes;
        if (ext == "png") {
            auto src = loadTexture(path, prepared ? &prepared->picture : nullptr);
            if (!src) { pb.ok = false; return; }
            // The atlas texture carries the bundle's name; others are loose pictures of the bundle.
            if (name == item.bundle) pb.atlasTexture = src;
            else pb.images.emplace_back(name, std::make_shared<Texture>(src, Rect{0, 0, double(src->width()), double(src->height())}, 1.0));
        } else if (!readFile(path, bytes)) {
            fail(path, _readError);
            pb.ok = false;
        } else if (ext == "xml") {
            pb.atlasXml.assign(bytes.begin(), bytes.end());
            pb.atlasPath = path;
        } else if (ext == "bytes" || ext == "json") {
            pb.description.assign(bytes.begin(), bytes.end());
            pb.descriptionPath = path;
        } else {
            fail(path, "not a bundle file");
        }
        return;
    }
    if (ext == "png" || ext == "jpg" || ext == "jpeg") {
        if (auto src = loadTexture(path, prepared ? &prepared->picture : nullptr))
            _textures[name] = std::make_shared<Texture>(src, Rect{0, 0, double(src->width()), double(src->height())}, 1.0);
    } else if ((ext == "mp3" || ext == "ogg" || ext == "wav") && prepared) {
        // Without a mixer the worker leaves both the sound and its error empty, hence the separate
        // check before the decoder's reason is logged.
        if (prepared->unreadable) return fail(path, prepared->error);
        if (!prepared->sound) {
            if (_mixer) logLine("sound: " + prepared->error);
            return fail(path, "not a playable sound");
        }
        _sounds[name] = prepared->sound;
    } else if (ext == "mp3" || ext == "ogg" || ext == "wav") {
        std::vector<std::uint8_t> bytes;
        if (!readFile(path, bytes)) return fail(path, _readError);
        auto snd = _mixer ? _mixer->load(name, bytes) : nullptr;
        if (!snd) return fail(path, "not a playable sound");
        _sounds[name] = snd;
    } else if (ext == "xml") {
        std::vector<std::uint8_t> bytes;
        if (!readFile(path, bytes)) return fail(path, _readError);
        auto doc = std::make_shared<pugi::xml_document>();
        // load_buffer parses a copy, so the document does not depend on `bytes` after this block.
        auto res = doc->load_buffer(bytes.data(), bytes.size());
        if (!res) return fail(path, std::string("malformed xml: ") + res.description());
        _xmls[name] = doc;
    } else {
        fail(path, "unknown kind of file");
    }
}

// Builds the bundle from what arrived. A missing or rejected atlas is only logged. What decides is
// the description or loose pictures: either one is enough, while an atlas alone is not.
void AssetManager::finishBundle(const Item& item) {
    auto it = _pending.find(item.bundle);
    if (it == _pending.end()) return;
    // Moved out and erased before building, so loading the same bundle again starts from an empty
    // entry.
    PendingBundle pb = std::move(it->second);
    _pending.erase(it);
    auto b = std::make_shared<Bundle>(item.bundle, item.fps);
    std::string err;
    bool usable = true;
    if (!pb.atlasXml.empty() || pb.atlasTexture) {
        if (!pb.atlasTexture) {
            logLine("资源: bundle " + item.bundle + " has no atlas texture; its atlas images are missing");
        } else if (!b->setAtlas(pb.atlasXml, pb.atlasTexture, err)) {
            fail(pb.atlasPath, "bundle " + item.bundle + ": " + err);
        }
    }
    for (auto& [n, t] : pb.images) b->addImage(n, t);
    if (!pb.description.empty()) {
        if (!b->setDescription(pb.description, err)) {
            fail(pb.descriptionPath, "bundle " + item.bundle + ": " + err);
            // A rejected description still leaves a usable bundle if it has loose pictures.
            usable = !pb.images.empty();
        }
    } else if (pb.images.empty()) {
        usable = false;
    }
    if (!usable) {
        logLine("资源: bundle " + item.bundle + " could not be loaded");
        return;
    }
    // eraseBundle, not removeBundle: the latter would call finishBackground and re-enter the run
    // that may be executing now. Coming after the usable check, it also lets the old bundle
    // survive a failed reload.
    eraseBundle(item.bundle);
    _bundles[item.bundle] = b;
    _bundleOrder.push_back(b);
}

template <class Map>
typename Map::mapped_type AssetManager::find(Map& map, const std::string& name) {
    auto it = map.find(name);
    // A name already present is returned without waiting, even if a newer file for it is still
    // pending. Only the background run is waited for; a miss during a foreground run gives null.
    if (it == map.end() && backgroundPending()) {
        finishBackground();
        it = map.find(name);
    }
    return it == map.end() ? nullptr : it->second;
}

BundlePtr AssetManager::bundle(const std::string& name) { return find(_bundles, name); }
TexturePtr AssetManager::texture(const std::string& name) { return find(_textures, name); }
std::shared_ptr<Sound> AssetManager::sound(const std::string& name) { return find(_sounds, name); }
std::shared_ptr<pugi::xml_document> AssetManager::xml(const std::string& name) { return find(_xmls, name); }

// Cannot tell what is still missing from a list, so it always finishes the background run. The
// reference is to the live list, which later loads and removals change.
const std::vector<BundlePtr>& AssetManager::bundles() {
    finishBackground();
    return _bundleOrder;
}

std::vector<std::string> AssetManager::soundNames() {
    finishBackground();
    std::vector<std::string> out;
    for (auto& [k, v] : _sounds) out.push_back(k);
    return out;
}

void AssetManager::removeBundle(const std::string& name) {
    finishBackground();
    eraseBundle(name);
}

void AssetManager::eraseBundle(const std::string& name) {
    auto it = _bundles.find(name);
    if (it == _bundles.end()) return;
    // Matches by pointer, so it has to run while the map entry still holds the bundle. Others
    // holding the shared pointer keep theirs.
    std::erase(_bundleOrder, it->second);
    _bundles.erase(it);
}

// A removal finishes the background run first, so that it cannot bring the name back.
void AssetManager::removeTexture(const std::string& name) {
    finishBackground();
    _textures.erase(name);
}
void AssetManager::removeSound(const std::string& name) {
    finishBackground();
    _sounds.erase(name);
}
void AssetManager::removeXml(const std::string& name) {
    finishBackground();
    _xmls.erase(name);
}

// Gives each living TextureSource new pixels in place, so textures that share it need no change. A
// file that cannot be read or decoded is skipped and its source left as it was.
void AssetManager::restoreTextures(SDL_Renderer* renderer) {
    _renderer = renderer;
    std::erase_if(_textureFiles, [](auto& e) { return e.first.expired(); });
    for (auto& [weak, path] : _textureFiles) {
        auto src = weak.lock();
        std::vector<std::uint8_t> bytes;
        if (!src || !readFile(path, bytes)) continue;
        SDL_Surface* s = decodePicture(bytes);
        if (!s) continue;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            src->replace(t, s->w, s->h);
            // Reads the surface, so it must come before the free below. The SDL texture has its
            // own copy of the pixels by then.
            src->noteOpacity(s);
        }
        SDL_FreeSurface(s);
    }
}

}  // namespace engine
