package com.kelvarion.pelindra;

import static com.kelvarion.pelindra.Checks.check;
import static com.kelvarion.pelindra.Checks.checkEquals;

import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;

/**
 * The surface view's render thread under pressure, without the game: events that never stop
 * coming hold no frame back, events queued before a frame still run before it, and a call to a
 * render thread that has failed or ended throws instead of waiting for ever. Each wait here is
 * bounded, so a regression fails the check instead of hanging the run.
 *
 * <p>Usage: SurfaceViewTest
 */
public final class SurfaceViewTest {
    /** Far beyond what any of these waits takes; only a hang reaches it. */
    private static final long HANG_MILLIS = 20_000;

    private SurfaceViewTest() {}

    /** A renderer that counts its frames, or fails in them. */
    private static final class Counting implements GameSurfaceView.Renderer {
        final AtomicLong frames = new AtomicLong();
        final boolean fails;

        Counting(boolean fails) {
            this.fails = fails;
        }

        @Override
        public void onSurfaceCreated() {}

        @Override
        public void onSurfaceChanged(int width, int height) {}

        @Override
        public boolean onDrawFrame() {
            if (fails) throw new IllegalStateException("the renderer fails");
            frames.incrementAndGet();
            return true;
        }
    }

    /** Runs work on a thread of its own; false when it has not ended within the bound. */
    private static boolean endsInTime(Runnable work) throws InterruptedException {
        Thread t = new Thread(work, "bounded");
        t.setDaemon(true);  // a hung one must not keep the process alive
        t.start();
        t.join(HANG_MILLIS);
        return !t.isAlive();
    }

    private static GameSurfaceView started(Counting renderer) {
        GameSurfaceView view = new GameSurfaceView(64, 64);
        view.setRenderer(renderer);
        return view;
    }

    public static void main(String[] args) throws Exception {
        aFloodOfEventsHoldsNoFrameBack();
        anEventQueuedBeforeAFrameRunsBeforeIt();
        aCallToAGoneRenderThreadThrowsInsteadOfWaiting();
        Checks.finish();
    }

    /** Each event queues the next as it runs, so the queue is never empty. */
    private static void aFloodOfEventsHoldsNoFrameBack() throws InterruptedException {
        Counting renderer = new Counting(false);
        GameSurfaceView view = started(renderer);
        AtomicBoolean flooding = new AtomicBoolean(true);
        AtomicLong ran = new AtomicLong();
        Runnable[] next = new Runnable[1];
        next[0] = () -> {
            ran.incrementAndGet();
            if (flooding.get()) view.queueEvent(next[0]);
        };
        view.queueEvent(next[0]);
        check(endsInTime(() -> view.drawFrames(3)),
                "three frames came while the events kept coming");
        flooding.set(false);
        check(renderer.frames.get() >= 3, "the frames were drawn: " + renderer.frames.get());
        check(ran.get() > 1, "the events ran between them: " + ran.get());
        check(endsInTime(view::stop), "the view stops once the events stop");
    }

    private static void anEventQueuedBeforeAFrameRunsBeforeIt() throws InterruptedException {
        Counting renderer = new Counting(false);
        GameSurfaceView view = started(renderer);
        view.drawFrames(1);
        AtomicLong framesSeen = new AtomicLong(-1);
        view.queueEvent(() -> framesSeen.set(renderer.frames.get()));
        view.drawFrames(1);
        checkEquals(1L, framesSeen.get(),
                "the event ran after the first frame and before the second");
        // Queued, and a frame asked for, while the render thread runs another event.
        view.queueEvent(() -> {
            view.queueEvent(() -> framesSeen.set(renderer.frames.get()));
            view.requestRender();
        });
        view.drawFrames(1);
        view.onRenderThread(() -> null);
        checkEquals(2L, framesSeen.get(),
                "an event queued in a round runs before the frame asked for after it");
        check(endsInTime(view::stop), "the view stops");
    }

    private static void aCallToAGoneRenderThreadThrowsInsteadOfWaiting()
            throws InterruptedException {
        for (boolean fails : new boolean[] {true, false}) {
            String what = fails ? "after the renderer failed" : "after the view stopped";
            GameSurfaceView view = started(new Counting(fails));
            if (fails) {
                boolean[] said = {false};
                check(endsInTime(() -> {
                    try {
                        view.drawFrames(1);
                    } catch (IllegalStateException e) {
                        said[0] = true;
                    }
                }), "a frame asked of a failing renderer is answered");
                check(said[0], "the failed frame is said");
            } else {
                view.drawFrames(1);
                view.stop();
            }
            boolean[] refused = {false};
            check(endsInTime(() -> {
                try {
                    view.onRenderThread(() -> 1);
                } catch (IllegalStateException e) {
                    refused[0] = true;
                }
            }), "a call " + what + " does not wait for ever");
            check(refused[0], "a call " + what + " throws");
        }
    }
}
