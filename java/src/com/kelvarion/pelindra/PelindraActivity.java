package com.kelvarion.pelindra;

import java.util.ArrayList;
import java.util.List;

/**
 * The app's activity as the library sees it: the promotion button and home-screen pop-up
 * switches, the activity object itself, and the message box. Each call is recorded; none blocks.
 */
public class PelindraActivity extends HostActivity {
    private static PelindraActivity instance;
    private static final List<String[]> messageBoxes = new ArrayList<>();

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
        return activity("mainScreenTrue");
    }

    public static Object mainScreenFalse() {
        return activity("mainScreenFalse");
    }

    public static Object showMore() {
        return activity("showMore");
    }

    public static Object hideMore() {
        return activity("hideMore");
    }

    public static Object getInstance() {
        return activity("getInstance");
    }

    /** Shown as a line on standard output; returns at once. */
    public static void showMessageBox(String title, String text) {
        synchronized (PelindraActivity.class) {
            record("PelindraActivity", "showMessageBox");
            messageBoxes.add(new String[] {title, text});
        }
        System.out.println("[message box] " + title + ": " + text);
    }

    /** Every box shown so far as {title, text}, oldest first (a copy). */
    public static synchronized List<String[]> messageBoxes() {
        return new ArrayList<>(messageBoxes);
    }
}
