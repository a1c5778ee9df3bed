// Scheduler: finding, adding and pausing timers and updates, and running them each frame in order.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Timing.h"

namespace engine {

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    bool paused = false;
    double elapsed = 0;
    unsigned fired = 0;
    bool removed = false;
};

struct Scheduler::Update {
    const void* target = nullptr;
    Callback callback;
    int priority = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler& Scheduler::getInstance() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    for (const auto& timer : timers_)
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

Scheduler::Update* Scheduler::findUpdate(const void* target) const {
    for (const auto& update : updates_)
        if (!update->removed && update->target == target) return update.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (Timer* existing = findTimer(target, key)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->paused = paused;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* timer = findTimer(target, key)) {
        timer->removed = true;
        dirty_ = true;
    }
    compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Callback update, const void* target, int priority, bool paused) {
    if (Update* existing = findUpdate(target)) {
        // A new priority means a new place in the order; the callback stays.
        if (existing->priority == priority) return;
        existing->removed = true;
        dirty_ = true;
        update = existing->callback;
        paused = existing->paused;
    }
    auto entry = std::make_unique<Update>();
    entry->target = target;
    entry->callback = std::move(update);
    entry->priority = priority;
    entry->paused = paused;
    auto at = std::upper_bound(
        updates_.begin(), updates_.end(), priority,
        [](int p, const std::unique_ptr<Update>& other) { return p < other->priority; });
    updates_.insert(at, std::move(entry));
    compact();
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Update* update = findUpdate(target)) {
        update->removed = true;
        dirty_ = true;
    }
    compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_)
        if (timer->target == target && !timer->removed) {
            timer->removed = true;
            dirty_ = true;
        }
    if (Update* update = findUpdate(target)) {
        update->removed = true;
        dirty_ = true;
    }
    compact();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->paused = true;
    for (auto& update : updates_)
        if (update->target == target) update->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->paused = false;
    for (auto& update : updates_)
        if (update->target == target) update->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (const Update* update = findUpdate(target)) return update->paused;
    for (const auto& timer : timers_)
        if (!timer->removed && timer->target == target) return timer->paused;
    return false;
}

void Scheduler::update(float dt) {
    ++updating_;
    ActionManager::getInstance().update(dt);
    runUpdates(dt);
    runTimers(dt);
    --updating_;
    compact();
}

void Scheduler::runUpdates(float dt) {
    // Walk a copy of the order: a callback may add or remove updates, and what it adds is not
    // in the copy, so it waits for the next frame. Entries stay allocated until the frame
    // ends, so the copy never dangles.
    std::vector<Update*> snapshot;
    snapshot.swap(updateSnapshot_);
    snapshot.clear();
    for (const auto& update : updates_) snapshot.push_back(update.get());
    for (Update* update : snapshot) {
        if (update->removed || update->paused) continue;
        update->callback(dt);
    }
    snapshot.swap(updateSnapshot_);
}

void Scheduler::runTimers(float dt) {
    std::vector<Timer*> snapshot;
    snapshot.swap(timerSnapshot_);
    snapshot.clear();
    for (const auto& timer : timers_) snapshot.push_back(timer.get());
    for (Timer* timer : snapshot) {
        if (timer->removed || timer->paused) continue;
        timer->elapsed += dt;
        const double due = timer->fired == 0 && timer->delay > 0 ? timer->delay : timer->interval;
        if (timer->elapsed < due - kTimeTolerance) continue;
        const double sinceLast = timer->elapsed;
        // Carry what overshoots (or falls short within the tolerance of) the due time, so that
        // a repeating timer does not drift; an every-frame timer starts each frame afresh.
        timer->elapsed = due > 0 ? timer->elapsed - due : 0;
        ++timer->fired;
        const bool last = timer->repeat != kRepeatForever && timer->fired > timer->repeat;
        if (last) {
            timer->removed = true;
            dirty_ = true;
        }
        // The callback may unschedule its own timer, or destroy the target (whose destructor
        // unschedules it): the entry is only marked, so the running callback stays alive.
        timer->callback(static_cast<float>(sinceLast));
    }
    snapshot.swap(timerSnapshot_);
}

void Scheduler::compact() {
    if (updating_ > 0 || !dirty_) return;
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return u->removed; });
    dirty_ = false;
}

void Scheduler::reset() {
    if (updating_ > 0) {
        for (auto& timer : timers_) timer->removed = true;
        for (auto& update : updates_) update->removed = true;
        dirty_ = true;
        return;
    }
    timers_.clear();
    updates_.clear();
    dirty_ = false;
}

}  // namespace engine
