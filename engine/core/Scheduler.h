// Scheduler: per-frame updates and interval timers, keyed by a target and a name, exact in time.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Per-frame updates and interval timers, keyed by a target (usually a node) and a name.
// Time is exact at a fixed step: a timer fires on the first frame at which the time accumulated
// since it was scheduled (counting every frame's dt from the next frame on) reaches its delay or
// interval, within a tolerance of 1e-4 s that absorbs float rounding (so 60 frames of 1/60 s
// make one second). Each frame update() runs, in order: the action manager, the per-frame
// updates by priority (lower first, equal priorities in the order scheduled), then the timers in
// the order scheduled. Targets scheduled during update() start with the next frame; targets
// removed during update() are not called again.
class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    static Scheduler& getInstance();

    // repeat is how many times it fires after the first (0: once); delay is the wait before the
    // first firing (0: one interval). Scheduling a (target, key) pair that exists only updates
    // its interval.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    void scheduleUpdate(Callback update, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // Timers and updates of the target, not its actions.
    void unscheduleAllForTarget(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

    // Drops everything (tests and shutdown).
    void reset();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

  private:
    struct Timer;
    struct Update;
    Timer* findTimer(const void* target, const std::string& key) const;
    Update* findUpdate(const void* target) const;
    void runUpdates(float dt);
    void runTimers(float dt);
    void compact();

    // Entries live behind stable pointers: a callback may schedule or unschedule while the
    // frame walks a snapshot of them. Removed entries are only marked during a frame and
    // swept when it ends.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> updates_;  // by priority, then by scheduling order
    std::vector<Timer*> timerSnapshot_;
    std::vector<Update*> updateSnapshot_;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
