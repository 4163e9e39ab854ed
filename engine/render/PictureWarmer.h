// Decodes the pictures a coming scene will show on a worker thread while the current scene plays
// (the loading scene's 4 s), so the scene's set-up finds them in the picture cache. The worker
// only decodes; the main thread uploads each picture and hands it to the cache.
//
// A list names the pictures, one relative asset path a line (the build writes one for each route
// of the loading scene under "Preload/"). A missing list, or a line naming a picture that cannot
// be read, is passed over: the scene then loads that picture itself, with the usual warning.
// Main thread only, but for the worker it runs.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Thread;

namespace engine {

class Texture;

class PictureWarmer {
public:
    static PictureWarmer& shared();
    ~PictureWarmer();

    // Starts decoding the pictures named by the list at the asset path `listPath` that the cache
    // does not hold yet. A decoding still under way is finished first.
    void start(const std::string& listPath);
    // Hands what the worker has decoded so far to the cache; the share of the list done, 0..1
    // (1 when nothing is under way).
    float progress();
    // Waits for the worker and hands everything it decoded to the cache; from then on only the
    // cache holds them (a scene change releases those the new scene does not show).
    void finish();

private:
    struct Decoded {
        std::string path;
        std::shared_ptr<Texture> texture;
    };
    void adopt();
    void decodeAll();

    // An SDL thread: SDL frees what it keeps per thread (its error text) when one of its own ends.
    SDL_Thread* worker_ = nullptr;
    struct Wanted {
        std::string path, full;
        int scale; // texels per point of the file
    };
    std::vector<Wanted> wanted_;
    std::mutex mutex_;
    std::vector<Decoded> done_; // decoded, not yet handed over
    std::vector<std::shared_ptr<Texture>> held_;
    std::atomic<size_t> finished_{0};
    size_t total_ = 0;
};

} // namespace engine
