package com.kelvarion.pelindra;

import java.util.List;

/**
 * The library's log on a host without logcat: every line comes here as it is written, with its
 * level, on the thread that wrote it. This host keeps the most recent ones, prints warnings and
 * errors, and counts the calls the game refused because they came from another thread than the
 * GL one, all of them, kept or not.
 */
public final class PelindraLog {
    public static final int CHATTER = 0;
    public static final int WARNING = 1;
    public static final int ERROR = 2;

    private static final RecentList<String> lines = new RecentList<>(RecentList.CAPACITY);
    private static long strayCalls;

    private PelindraLog() {}

    public static synchronized void line(int level, String text) {
        lines.add(text);
        if (text.startsWith("GameThread: ") && text.contains(" refused")) ++strayCalls;
        if (level != CHATTER) System.err.println(text);
    }

    /** The most recent lines, oldest first (a copy). */
    public static synchronized List<String> lines() {
        return lines.copy();
    }

    /** Calls into the game refused because they came from another thread than the GL one. */
    public static synchronized long strayCalls() {
        return strayCalls;
    }
}
