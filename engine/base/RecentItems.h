// RecentItems: the most recent items of a stream, never more than a capacity, and how many went.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The last items kept of a stream that may never end (log lines, calls into the host), oldest
// first. Once the capacity is reached the oldest quarter goes at once, so that keeping one
// more stays cheap; what went is counted.
template <typename T>
class RecentItems {
  public:
    explicit RecentItems(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

    void push(T item) {
        if (items_.size() >= capacity_) dropOldest(std::max<std::size_t>(1, capacity_ / 4));
        items_.push_back(std::move(item));
    }

    const std::vector<T>& items() const { return items_; }
    // Items pushed since the last clear() that are no longer kept.
    std::size_t dropped() const { return dropped_; }
    std::size_t capacity() const { return capacity_; }

    // At most this many (at least 1) from now on; the oldest beyond it go now.
    void setCapacity(std::size_t capacity) {
        capacity_ = std::max<std::size_t>(1, capacity);
        if (items_.size() > capacity_) dropOldest(items_.size() - capacity_);
    }

    void clear() {
        items_.clear();
        dropped_ = 0;
    }

  private:
    void dropOldest(std::size_t n) {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(n));
        dropped_ += n;
    }

    std::vector<T> items_;
    std::size_t capacity_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
