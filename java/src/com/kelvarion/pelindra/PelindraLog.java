package com.kelvarion.pelindra;

import java.util.ArrayList;
import java.util.List;

/**
 * The library's log on a host without logcat: every line comes here as it is written, with its
 * level, on the thread that wrote it. This host keeps them, prints warnings and errors, and
 * counts the calls the game refused because they came from another thread than the GL one.
 */
public final class PelindraLog {
    public static final int CHATTER = 0;
    public static final int WARNING = 1;
    public static final int ERROR = 2;

    private static final List<String> lines = new ArrayList<>();

    private PelindraLog() {}

    public static synchronized void line(int level, String text) {
        lines.add(text);
        if (level != CHATTER) System.err.println(text);
    }

    /** Every line so far, oldest first (a copy). */
    public static synchronized List<String> lines() {
        return new ArrayList<>(lines);
    }

    /** Calls into the game refused because they came from another thread than the GL one. */
    public static synchronized long strayCalls() {
        return lines.stream().filter(l -> l.startsWith("GameThread: ") && l.contains(" refused")).count();
    }
}
