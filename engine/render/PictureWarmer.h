// Decodes the pictures a coming scene or stage will show while the current one plays (the loading
// scene's 4 s, a stage change's cover), so that they are ready when first wanted. The decoding is
// done on a worker thread; the main thread uploads each picture between frames and hands it over.
// Where no thread can be started (a single-threaded build, or the system refuses one) the main
// thread decodes instead, a slice of at most kSliceSeconds a frame, to the same result.
//
// Two kinds of work. A list names pictures for the cache, one relative asset path a line (the
// build writes one for each route of the loading scene under "Preload/"); a missing list, or a
// line naming a picture that cannot be read, is passed over: the scene then loads that picture
// itself, with the usual warning. Or opened pictures still waiting for their pixels
// (TextureCache::DecodeLater) are given: each takes its pixels when they are ready, unless a draw
// needed them first and decoded them itself.
//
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
    // Worker: a worker thread where one can be started. MainThread: slices on the main thread
    // only, as where there are no threads.
    enum class Threads { Worker, MainThread };
    static constexpr double kSliceSeconds = 0.004;

    static PictureWarmer& shared();
    explicit PictureWarmer(Threads threads = Threads::Worker);
    ~PictureWarmer();
    PictureWarmer(const PictureWarmer&) = delete;
    PictureWarmer& operator=(const PictureWarmer&) = delete;

    // Starts decoding the pictures named by the list at the asset path `listPath` that the cache
    // does not hold yet. A decoding still under way is finished first.
    void start(const std::string& listPath);
    // Starts decoding the pixels these opened pictures wait for (those that wait; others are
    // passed over). A decoding still under way is finished first.
    void start(const std::vector<std::shared_ptr<Texture>>& waiting);
    // Hands what has been decoded so far over; the share of the work done, 0..1 (1 when nothing
    // is under way).
    float progress();
    // Decodes what is left now (or waits for the worker to) and hands everything over; from then on
    // only the cache and the sprites hold the pictures (a scene change releases those the new scene
    // does not show).
    void finish();
    // Whether the work under way is done on the main thread.
    bool onMainThread() const { return sliced_; }

private:
    struct Wanted {
        std::string path, full;
        int scale = 1;                   // texels per point of the file
        std::shared_ptr<Texture> opened; // the picture that takes the pixels; null: for the cache
    };
    struct Decoded {
        const Wanted* wanted;
        std::shared_ptr<Texture> texture;
    };
    void begin();
    void decode(const Wanted& w);
    void adopt();
    void decodeAll();
    // One frame's share of the work on the main thread, then the next frame's is asked for.
    void slice(unsigned generation);
    // `fn` on the main thread at the next frame, unless this warmer is gone by then.
    void later(void (*fn)(PictureWarmer&, unsigned), unsigned generation);

    Threads threads_;
    // An SDL thread: SDL frees what it keeps per thread (its error text) when one of its own ends.
    SDL_Thread* worker_ = nullptr;
    bool sliced_ = false;
    size_t next_ = 0;         // the main thread's next picture to decode
    unsigned generation_ = 0; // slices asked for by an earlier start do nothing
    std::vector<Wanted> wanted_;
    std::mutex mutex_;
    std::vector<Decoded> done_; // decoded, not yet handed over
    std::vector<std::shared_ptr<Texture>> held_;
    std::atomic<size_t> finished_{0};
    size_t total_ = 0;
    std::shared_ptr<PictureWarmer*> self_; // what the frames' calls find this warmer by
};

} // namespace engine
