// PicturePrefetch: the worker's loop over its list, and handing pictures to the game's thread.
#include "engine/assets/PicturePrefetch.h"

#include <algorithm>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"

namespace engine {

namespace {
// A browser build without threads has no worker: everything loads on the game's thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

std::atomic<std::size_t> g_liveBytes{0};

// The worker's pictures come from its own malloc arena, and what the game's thread frees there
// once they are on the GPU stays resident: nothing else allocates in that arena. Every couple
// of megabytes handed over, the freed pages go back to the system, so that the scene's build
// holds its pictures about once, not once in the arena and again on the GPU.
constexpr std::size_t kTrimEvery = 2u << 20;

void returnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The file read and decoded and the picture prepared, or nullopt when any step fails.
std::optional<PreparedPicture> prepareFile(const std::string& path, int maxSide) {
    const auto bytes = FileUtils::readFileOnDisk(path);
    if (!bytes) return std::nullopt;
    Image image;
    if (!image.initWithImageData(*bytes, maxSide)) return std::nullopt;
    return preparePicture(image);
}
}  // namespace

PicturePrefetch::PicturePrefetch(const std::vector<std::string>& names, int maxSide)
    : maxSide_(maxSide) {
    if (!kWorkerThreads) return;
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& name : names) {
        const bool known = std::any_of(jobs_.begin(), jobs_.end(),
                                       [&](const Job& job) { return job.name == name; });
        if (known) continue;
        std::string path = files->pathOnDisk(name);
        if (!path.empty()) jobs_.push_back(Job{name, std::move(path), State::Waiting, {}});
    }
    if (!jobs_.empty()) worker_ = std::thread([this] { run(); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) worker_.join();
    for (Job& job : jobs_) drop(job);
    if (handedBytes_ > 0) returnFreedPages();
}

void PicturePrefetch::drop(Job& job) {
    if (job.picture) g_liveBytes -= job.picture->rgba.size();
    job.picture.reset();
}

std::size_t PicturePrefetch::liveBytes() {
    return g_liveBytes;
}

PicturePrefetch::Job* PicturePrefetch::nextJob() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (stopping_) return nullptr;
    for (Job& job : jobs_) {
        if (job.state != State::Waiting) continue;
        job.state = State::Working;
        return &job;
    }
    return nullptr;
}

void PicturePrefetch::run() {
    while (Job* job = nextJob()) {
        // Only this thread writes a job while it is Working, and nobody reads it until Ready.
        std::optional<PreparedPicture> picture = prepareFile(job->path, maxSide_);
        const std::lock_guard<std::mutex> hold(mutex_);
        job->state = picture ? State::Ready : State::Failed;
        if (picture) g_liveBytes += picture->rgba.size();
        job->picture = std::move(picture);
        changed_.notify_all();
    }
    const std::lock_guard<std::mutex> hold(mutex_);
    done_ = true;
    changed_.notify_all();
}

std::optional<PreparedPicture> PicturePrefetch::take(const std::string& name) {
    std::unique_lock<std::mutex> hold(mutex_);
    auto job =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.name == name; });
    if (job == jobs_.end()) return std::nullopt;
    changed_.wait(hold, [&] { return job->state != State::Working; });
    std::optional<PreparedPicture> picture;
    if (job->state == State::Ready) {
        g_liveBytes -= job->picture->rgba.size();
        handedBytes_ += job->picture->rgba.size();
        picture = std::move(job->picture);
    }
    job->state = State::Gone;
    job->picture.reset();
    hold.unlock();
    if (handedBytes_ >= kTrimEvery) {
        handedBytes_ = 0;
        returnFreedPages();
    }
    return picture;
}

void PicturePrefetch::waitUntilDone() {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait(hold, [&] { return done_ || !worker_.joinable(); });
}

std::size_t PicturePrefetch::heldBytes() {
    const std::lock_guard<std::mutex> hold(mutex_);
    std::size_t bytes = 0;
    for (const Job& job : jobs_)
        if (job.picture) bytes += job.picture->rgba.size();
    return bytes;
}

}  // namespace engine
