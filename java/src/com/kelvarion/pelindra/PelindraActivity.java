package com.kelvarion.pelindra;

import java.util.ArrayList;
import java.util.List;

/**
 * The app's activity as the library sees it: the promotion button and home-screen pop-up
 * switches, the activity object itself, and the message box. The library calls them on the GL
 * thread; each call is recorded as it arrives and returns at once, and what it changes on the
 * screen is posted to the UI thread, where a phone's views must be touched.
 */
public class PelindraActivity extends HostActivity {
    private static PelindraActivity instance;
    private static final List<String[]> messageBoxes = new ArrayList<>();
    private static boolean moreButtonShown;
    private static boolean homeScreenPopUp;

    /** The activity is made by the host's start-up; until then getInstance() hands back null. */
    public static synchronized PelindraActivity create() {
        if (instance == null) instance = new PelindraActivity();
        return instance;
    }

    private static synchronized Object activity(String method) {
        record("PelindraActivity", method);
        return instance;
    }

    public static Object mainScreenTrue() {
        onUiThread(() -> homeScreenPopUp = true);
        return activity("mainScreenTrue");
    }

    public static Object mainScreenFalse() {
        onUiThread(() -> homeScreenPopUp = false);
        return activity("mainScreenFalse");
    }

    public static Object showMore() {
        onUiThread(() -> moreButtonShown = true);
        return activity("showMore");
    }

    public static Object hideMore() {
        onUiThread(() -> moreButtonShown = false);
        return activity("hideMore");
    }

    public static Object getInstance() {
        return activity("getInstance");
    }

    /** Shown on the UI thread as a line on standard output; returns at once. */
    public static void showMessageBox(String title, String text) {
        record("PelindraActivity", "showMessageBox");
        onUiThread(() -> {
            messageBoxes.add(new String[] {title, text, Thread.currentThread().getName()});
            System.out.println("[message box] " + title + ": " + text);
        });
    }

    /** Every box shown so far as {title, text, the thread it was shown on}, oldest first. */
    public static List<String[]> messageBoxes() {
        synchronized (HostActivity.class) {
            return new ArrayList<>(messageBoxes);
        }
    }

    /** Whether the promotion button is on the screen, as the UI thread last set it. */
    public static boolean moreButtonShown() {
        synchronized (HostActivity.class) {
            return moreButtonShown;
        }
    }

    public static boolean homeScreenPopUp() {
        synchronized (HostActivity.class) {
            return homeScreenPopUp;
        }
    }
}
