package com.kelvarion.pelindra;

import java.util.ArrayDeque;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/**
 * The JVM host's stand-in for a phone's GL surface view: a render thread of its own that owns
 * an EGL context and a window-less surface, and calls its renderer's surface-created,
 * surface-changed and draw-frame callbacks there. Other threads (the activity's UI thread)
 * queue events onto it, ask for frames, pause and resume it. The renderer only ever runs on
 * the render thread.
 */
public class GameSurfaceView {
    /** The callbacks a phone's GL view makes on its render thread. */
    public interface Renderer {
        void onSurfaceCreated();

        void onSurfaceChanged(int width, int height);

        /** True when the frame drew; a still frame leaves the surface as it was. */
        boolean onDrawFrame();
    }

    public static final int RENDERMODE_WHEN_DIRTY = 0;
    public static final int RENDERMODE_CONTINUOUSLY = 1;

    private final int width;
    private final int height;
    private final Object lock = new Object();
    private final ArrayDeque<Runnable> events = new ArrayDeque<>();
    private Thread thread;
    private Renderer renderer;
    private EglSurface egl;
    private int renderMode = RENDERMODE_WHEN_DIRTY;
    private boolean renderRequested;
    /** Events queued and run so far, and how many must have run before the frame asked for. */
    private long eventsQueued;
    private long eventsRun;
    private long eventsBeforeFrame;
    private boolean paused;
    private boolean exiting;
    private boolean surfaceReady;
    private long framesDrawn;
    private long framesShown;
    private Throwable failure;

    public GameSurfaceView(int width, int height) {
        this.width = width;
        this.height = height;
    }

    /** Starts the render thread: the surface is made and the renderer told, then frames run. */
    public void setRenderer(Renderer renderer) {
        synchronized (lock) {
            if (thread != null) throw new IllegalStateException("the renderer is set already");
            this.renderer = renderer;
            thread = new Thread(this::run, "GLThread");
        }
        thread.start();
    }

    public void setRenderMode(int mode) {
        synchronized (lock) {
            renderMode = mode;
            lock.notifyAll();
        }
    }

    public void requestRender() {
        synchronized (lock) {
            askForFrame();
        }
    }

    /**
     * Runs on the render thread before its next frame, paused or not. Events queued while the
     * render thread is running others wait for the frame after that one, so a flood of them
     * never holds the frames back.
     */
    public void queueEvent(Runnable event) {
        synchronized (lock) {
            events.add(event);
            ++eventsQueued;
            lock.notifyAll();
        }
    }

    /** The activity goes to the background: no frames until onResume(). */
    public void onPause() {
        synchronized (lock) {
            paused = true;
        }
    }

    public void onResume() {
        synchronized (lock) {
            paused = false;
            lock.notifyAll();
        }
    }

    /**
     * The system takes the EGL context away, as a phone does under memory pressure or when the
     * view comes back from the background: everything made in it is gone. A new one is made and
     * the renderer's surface-created and surface-changed callbacks run again.
     */
    public void loseContext() {
        onRenderThread(() -> {
            if (egl != null) egl.destroy();
            makeSurface();
            return null;
        });
    }

    /** True when the render thread has a context to draw in (after the surface was made). */
    public boolean hasContext() {
        awaitSurface();
        return onRenderThread(() -> egl != null);
    }

    /** The picture last drawn, to a PNG; false where there is no context or no file. */
    public boolean savePicture(String path) {
        return onRenderThread(() -> egl != null && egl.savePicture(path));
    }

    /** Asks for n frames and waits until they were drawn (what a test does on a phone). */
    public void drawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            synchronized (lock) {
                long target = framesDrawn + 1;
                askForFrame();
                while (framesDrawn < target) {
                    checkAlive();
                    waitOnLock();
                }
            }
        }
    }

    /**
     * Runs a call on the render thread and hands back its result; throws when the render thread
     * ends or fails before it ran the call.
     */
    public <T> T onRenderThread(Callable<T> call) {
        CompletableFuture<T> result = new CompletableFuture<>();
        queueEvent(() -> {
            try {
                result.complete(call.call());
            } catch (Throwable t) {
                result.completeExceptionally(t);
            }
        });
        while (true) {
            try {
                return result.get(1, TimeUnit.SECONDS);
            } catch (ExecutionException e) {
                Throwable cause = e.getCause();
                throw new IllegalStateException("on the render thread: " + cause, cause);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                throw new IllegalStateException(e);
            } catch (TimeoutException e) {
                // Still waiting: a thread that is gone will never run it.
                synchronized (lock) {
                    if (!result.isDone()) checkAlive();
                }
            }
        }
    }

    /** Ends the render thread (its queued events run first) and lets the context go. */
    public void stop() {
        synchronized (lock) {
            exiting = true;
            lock.notifyAll();
        }
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void awaitSurface() {
        synchronized (lock) {
            while (!surfaceReady) {
                checkAlive();
                waitOnLock();
            }
        }
    }

    private void checkAlive() {
        if (failure != null) throw new IllegalStateException("the render thread failed", failure);
        if (thread == null || !thread.isAlive())
            throw new IllegalStateException("the render thread is not running");
    }

    private void waitOnLock() {
        try {
            lock.wait(1000);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException(e);
        }
    }

    private void makeSurface() {
        egl = EglSurface.create(width, height);
        renderer.onSurfaceCreated();
        renderer.onSurfaceChanged(width, height);
    }

    private void run() {
        try {
            makeSurface();
            synchronized (lock) {
                surfaceReady = true;
                lock.notifyAll();
            }
            while (true) {
                // One round: the events waiting now, then a frame if one is due. Events queued
                // during the round wait for the next one.
                ArrayDeque<Runnable> round;
                synchronized (lock) {
                    while (events.isEmpty() && !exiting && !frameDue()) waitOnLock();
                    if (events.isEmpty() && exiting) return;
                    round = new ArrayDeque<>(events);
                    events.clear();
                }
                for (Runnable event : round) event.run();
                boolean draw;
                synchronized (lock) {
                    eventsRun += round.size();
                    // A frame asked for after events were queued still comes after them.
                    draw = !exiting && frameDue() && eventsRun >= eventsBeforeFrame;
                    if (draw) renderRequested = false;
                }
                if (draw) drawOneFrame();
            }
        } catch (Throwable t) {
            synchronized (lock) {
                failure = t;
                lock.notifyAll();
            }
        } finally {
            if (egl != null) egl.destroy();
            egl = null;
        }
    }

    /** Under the lock: a frame, after every event queued so far. */
    private void askForFrame() {
        renderRequested = true;
        eventsBeforeFrame = eventsQueued;
        lock.notifyAll();
    }

    /** Under the lock. */
    private boolean frameDue() {
        return !paused && (renderRequested || renderMode == RENDERMODE_CONTINUOUSLY);
    }

    /**
     * Frames whose picture went to the surface: only those that drew anything new (a phone's
     * view would post only those to the screen).
     */
    public long framesShown() {
        synchronized (lock) {
            return framesShown;
        }
    }

    private void drawOneFrame() {
        boolean drew = renderer.onDrawFrame();
        synchronized (lock) {
            ++framesDrawn;
            if (drew) ++framesShown;
            lock.notifyAll();
        }
    }
}
