package com.kelvarion.pelindra;

import java.util.ArrayList;
import java.util.List;

/**
 * The most recent entries of a record that may never end (log lines, calls into the host),
 * oldest first, as the library keeps its own. Once the capacity is reached the oldest quarter
 * goes at once, so that keeping one more stays cheap; what went is counted. Not thread-safe:
 * its owner keeps it under its own lock.
 */
final class RecentList<T> {
    /** What each of the host's records keeps, as many as the library's log and bridge do. */
    static final int CAPACITY = 2000;

    private final int capacity;
    private final List<T> items = new ArrayList<>();
    private long dropped;

    RecentList(int capacity) {
        this.capacity = Math.max(1, capacity);
    }

    void add(T item) {
        if (items.size() >= capacity) {
            int n = Math.max(1, capacity / 4);
            items.subList(0, n).clear();
            dropped += n;
        }
        items.add(item);
    }

    /** The kept entries, oldest first (a copy). */
    List<T> copy() {
        return new ArrayList<>(items);
    }

    /** Entries added since the last clear() that are no longer kept. */
    long dropped() {
        return dropped;
    }

    void clear() {
        items.clear();
        dropped = 0;
    }
}
