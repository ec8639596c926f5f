#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Bundle.h"

struct SDL_Renderer;
struct SDL_Surface;
namespace pugi {
class xml_document;
}

namespace engine {

class Sound;
class SoundMixer;

// Loads bundles and loose files from the data folder, one queue run at a
// time, a file a frame, and keeps them by name: a bundle under its name,
// everything else under its file name without folder and extension.
// A background run loads in the frames no queue run uses; looking up a name
// it has not loaded yet loads the rest of it at once, so nothing is missing.
// Pictures larger than this on a side are refused (the atlases are 4096 at most).
inline constexpr std::uint32_t MAX_TEXTURE_SIDE = 8192;

class AssetManager {
public:
    // A picture file's pixels: PNG by the fast decoder when it can, else by
    // SDL_image. Null when unreadable; the surface is the caller's.
    static SDL_Surface* decodePicture(const std::vector<std::uint8_t>& bytes);
    using Progress = std::function<void(double)>;

    AssetManager(std::filesystem::path dataRoot, SDL_Renderer* renderer, SoundMixer* mixer);
    ~AssetManager();

    // Paths are relative to the data folder; "file://" names an absolute file.
    void enqueueBundle(const std::string& name, std::vector<std::string> paths, double fps = 60);
    void enqueue(const std::string& path);
    // Starts loading what is queued. Refused (false, with a log line) while a run is busy.
    bool loadQueue(Progress progress, LifeBinding owner = {});
    bool isLoading() const { return _running; }
    // What is queued becomes (part of) the background run, loaded after any
    // queue run, a file a frame or within the frame's budget.
    void loadInBackground();
    bool backgroundPending() const { return _backgroundIndex < _background.size(); }
    // Loads the rest of the background run now.
    void finishBackground();
    // Loads the next queued file, and more while `budgetSeconds` of wall time
    // lasts; called once a frame. Headless runs give no budget, so what loads
    // on which frame repeats from run to run.
    void advance(double budgetSeconds = 0);
    void setVerbose(bool v) { _verbose = v; }

    // Starts reading and decoding these files on worker threads: pictures at
    // once, sounds once a mixer is attached. A later load of the same file takes
    // the result instead of decoding it again.
    void preload(const std::vector<std::string>& paths);
    // The renderer and mixer, for a loader made before them.
    void attach(SDL_Renderer* renderer, SoundMixer* mixer);

    // Loads a picture at once, outside the queue and unnamed (the boot picture).
    TexturePtr loadPictureNow(const std::string& path);
    // Lookups: a name not loaded yet while the background run goes on waits for it.
    BundlePtr bundle(const std::string& name);
    const std::vector<BundlePtr>& bundles();
    TexturePtr texture(const std::string& name);
    std::shared_ptr<Sound> sound(const std::string& name);
    std::shared_ptr<pugi::xml_document> xml(const std::string& name);
    std::vector<std::string> soundNames();

    void removeBundle(const std::string& name);
    void removeTexture(const std::string& name);
    void removeSound(const std::string& name);
    void removeXml(const std::string& name);

    bool fileExists(const std::string& path) const;
    std::filesystem::path resolve(const std::string& path) const;
    const std::filesystem::path& dataRoot() const { return _root; }

    // Reloads every texture from its file after the render device was reset.
    void restoreTextures(SDL_Renderer* renderer);

    static std::string assetName(const std::string& path);

private:
    struct Item {
        std::string path;
        std::string bundle;  // empty for a loose file
        double fps = 60;
        bool lastOfBundle = false;
    };
    // A picture file read and decoded, or why it could not be; made on any thread.
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const;
    };
    struct DecodedPicture {
        std::unique_ptr<SDL_Surface, SurfaceFree> surface;
        std::string error;
    };
    static DecodedPicture decodeFile(const std::filesystem::path& file);
    // A background item's file made ready off the main thread: a picture decoded,
    // or a sound read and decoded (`unreadable` when the file could not be read).
    struct Prepared {
        DecodedPicture picture;
        std::shared_ptr<Sound> sound;
        std::string error;
        bool unreadable = false;
    };
    // Pictures and sounds: the kinds whose decoding is worth a worker thread.
    static bool decodesOnWorker(const std::string& path);
    std::future<Prepared> prepareOnWorker(const std::string& path) const;
    struct PendingBundle {
        std::string atlasXml, description;
        std::string atlasPath, descriptionPath;  // for the log
        std::shared_ptr<TextureSource> atlasTexture;
        std::vector<std::pair<std::string, TexturePtr>> images;
        bool ok = true;
    };
    // The file an item loads (a compressed-texture name stands for the PNG beside it).
    std::string fileToLoad(const Item& item) const;
    // `prepared`: the item's file, already decoded off the main thread.
    void loadItem(const Item& item, Prepared* prepared = nullptr);
    // Loads one item of a run, finishing its bundle after the bundle's last file.
    void loadRunItem(const Item& item, Prepared* prepared = nullptr);
    void advanceBackground(double budgetSeconds);
    // Finds `name` in `map`; a miss while the background run goes on finishes it first.
    template <class Map>
    typename Map::mapped_type find(Map& map, const std::string& name);
    void finishBundle(const Item& item);
    void eraseBundle(const std::string& name);
    // The whole file; false with the reason in _readError.
    bool readFile(const std::string& path, std::vector<std::uint8_t>& out) const;
    mutable std::string _readError;
    std::shared_ptr<TextureSource> loadTexture(const std::string& path, DecodedPicture* decoded = nullptr);
    // Puts a decoded picture on the renderer; logs and gives null when there is none.
    std::shared_ptr<TextureSource> upload(const std::string& path, DecodedPicture picture);
    void fail(const std::string& path, const std::string& why);

    std::filesystem::path _root;
    SDL_Renderer* _renderer;
    SoundMixer* _mixer;
    std::vector<Item> _queue, _run;
    std::size_t _runIndex = 0;
    bool _running = false, _verbose = false;
    Progress _progress;
    LifeBinding _progressOwner;
    std::map<std::string, PendingBundle> _pending;
    std::vector<Item> _background;
    std::size_t _backgroundIndex = 0;
    // The file of _background[_backgroundIndex], decoding on a worker thread.
    std::future<Prepared> _decoding;
    // Files decoding ahead of their load, by path; sounds wait for a mixer.
    std::map<std::string, std::future<Prepared>> _preloaded;
    std::vector<std::string> _soundsToPreload;
    // The preloaded result for `path`, if any (waits for it).
    std::optional<Prepared> takePreloaded(const std::string& path);

    std::map<std::string, BundlePtr> _bundles;
    std::vector<BundlePtr> _bundleOrder;
    std::map<std::string, TexturePtr> _textures;
    std::map<std::string, std::shared_ptr<Sound>> _sounds;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> _xmls;
    // Where each texture came from, to rebuild it after a device reset.
    std::vector<std::pair<std::weak_ptr<TextureSource>, std::string>> _textureFiles;
};

}  // namespace engine
