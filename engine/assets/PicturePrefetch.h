// PicturePrefetch: the pictures a scene is about to show, decoded on a worker thread ahead of it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/PreparedPicture.h"

namespace engine {

// Decodes, premultiplies and trims a list of pictures on a thread of its own while the game's
// thread does something else (a loading screen), so that the scene built next finds them
// ready. The worker touches nothing but its own list and plain pixel buffers: the files were
// looked up on the game's thread when the prefetch was made, it logs nothing, and a picture
// passes to the game's thread under the lock. Whatever is asked for before the worker has come
// to it, or failed, is the caller's to load as it always has, so that a scene is built the same
// whether or not, and however far, its pictures were prefetched.
class PicturePrefetch {
  public:
    // Starts on the names that lie in folders on disk (found with FileUtils now, on the game's
    // thread), in their order; pictures in an archive are left to load as ever. maxSide is the
    // largest side decoded, as for Image.
    PicturePrefetch(const std::vector<std::string>& names, int maxSide);
    // Stops the worker after the picture it is on and frees every picture not taken.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The picture prepared for the name, once: waits while the worker is on it; nullopt when
    // the name was not asked for, could not be read or decoded, or the worker has not come to
    // it yet (it then never will).
    std::optional<PreparedPicture> take(const std::string& name);
    // Waits until the worker has been through its whole list (tests and benchmarks).
    void waitUntilDone();
    // Bytes of the pictures prepared and not taken yet.
    std::size_t heldBytes();
    // The same over every prefetch alive, as Texture2D::liveBytes counts textures.
    static std::size_t liveBytes();

  private:
    enum class State : std::uint8_t { Waiting, Working, Ready, Failed, Gone };
    struct Job {
        std::string name;
        std::string path;  // full path on disk
        State state = State::Waiting;
        std::optional<PreparedPicture> picture;
    };

    void run();
    // Lets go of a job's picture (the lock held).
    static void drop(Job& job);
    // The next job waiting, marked as worked on; null when there is none or the worker stops.
    Job* nextJob();

    const int maxSide_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;  // fixed once the worker runs
    bool stopping_ = false;
    bool done_ = false;
    std::size_t handedBytes_ = 0;  // since the freed pages last went back; the game's thread's
    std::thread worker_;
};

}  // namespace engine
