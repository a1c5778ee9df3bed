package com.kelvarion.pelindra;

import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The JVM host's stand-in for a phone's main thread, where every UI change happens: host calls
 * that touch the UI (the message box, the promotion button, an interstitial) arrive on the GL
 * thread and are posted here, as an activity posts them with runOnUiThread. Work runs in the
 * order posted.
 */
public final class UiThread {
    public static final String NAME = "ui";

    private static final ExecutorService thread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, NAME);
        t.setDaemon(true);
        return t;
    });

    private UiThread() {}

    public static void post(Runnable work) {
        thread.execute(work);
    }

    /** Waits until everything posted so far has run. */
    public static void drain() {
        try {
            thread.submit(() -> {}).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException e) {
            throw new IllegalStateException(e.getCause());
        }
    }
}
