package com.kelvarion.pelindra;

import java.util.List;
import java.util.Set;
import java.util.TreeSet;

/**
 * The activity's base class. Every static method the library calls is kept here as
 * "Class.method", in order, so that a test can read what the game asked of its host; a game left
 * running calls its host for as long as it runs, so only the most recent calls are kept.
 */
public class HostActivity {
    private static final RecentList<String> calls = new RecentList<>(RecentList.CAPACITY);
    private static final Set<String> arrivedOn = new TreeSet<>();

    protected static synchronized void record(String className, String method) {
        calls.add(className + "." + method);
        arrivedOn.add(Thread.currentThread().getName());
    }

    /** The threads the calls since the last clearCalls() arrived on. */
    public static synchronized Set<String> arrivedOn() {
        return new TreeSet<>(arrivedOn);
    }

    /** The most recent calls, oldest first (a copy). */
    public static synchronized List<String> calls() {
        return calls.copy();
    }

    public static synchronized void clearCalls() {
        calls.clear();
        arrivedOn.clear();
    }

    /** The full-screen advertisement; this host has none to show, and counts them. */
    public static void showInterstitialAd() {
        record("HostActivity", "showInterstitialAd");
        onUiThread(() -> ++interstitialsShown);
    }

    private static int interstitialsShown;

    /** Interstitials shown so far (on the UI thread). */
    public static synchronized int interstitialsShown() {
        return interstitialsShown;
    }

    /** UI work of a host call: posted to the UI thread, run there under this class's lock. */
    protected static void onUiThread(Runnable work) {
        UiThread.post(() -> {
            synchronized (HostActivity.class) {
                work.run();
            }
        });
    }
}
