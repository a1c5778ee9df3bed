package com.kelvarion.pelindra;

import java.util.ArrayList;
import java.util.List;

/**
 * The activity's base class. Every static method the library calls is kept here as
 * "Class.method", in order, so that a test can read what the game asked of its host.
 */
public class HostActivity {
    private static final List<String> calls = new ArrayList<>();

    protected static synchronized void record(String className, String method) {
        calls.add(className + "." + method);
    }

    /** The calls so far, oldest first (a copy). */
    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    /** The full-screen advertisement; this host has none to show. */
    public static void showInterstitialAd() {
        record("HostActivity", "showInterstitialAd");
    }
}
