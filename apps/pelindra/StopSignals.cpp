// Waiting for the stop signals on a thread of their own, where removing a folder is safe.
#include "StopSignals.h"

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <system_error>

namespace driver {
namespace {

// The signals that stop a run, and the one the destructor sends its own waiter to end it.
constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kQuit = SIGUSR2;

sigset_t waitedFor() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kStops) sigaddset(&set, s);
    sigaddset(&set, kQuit);
    return set;
}

}  // namespace

FolderRemovedOnStop::FolderRemovedOnStop(std::string folder) : folder_(std::move(folder)) {
    const sigset_t set = waitedFor();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([this, set] {
        int received = 0;
        while (sigwait(&set, &received) != 0) {
        }
        if (received == kQuit) return;
        // A file the game writes meanwhile can keep the folder from going the first time.
        std::error_code ignored;
        for (int attempt = 0; attempt < 3 && std::filesystem::exists(folder_, ignored); ++attempt)
            std::filesystem::remove_all(folder_, ignored);
        // Ended as the signal asks: its default action, taken on this thread.
        signal(received, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, received);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        raise(received);
    });
}

FolderRemovedOnStop::~FolderRemovedOnStop() {
    pthread_kill(waiter_.native_handle(), kQuit);
    waiter_.join();
}

}  // namespace driver
