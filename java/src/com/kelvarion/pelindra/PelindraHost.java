package com.kelvarion.pelindra;

import java.util.List;

/**
 * Plays the game the way the phone's activity does: loads the library, points it at the assets
 * (a folder or the package's .zip) and a writable folder, puts a GL surface view with the
 * game's renderer on the screen, and, from this thread (the UI thread), taps through splash,
 * main menu and section selection into the makeover, printing each scene. Exits 1 when a
 * scene is not the one the tap should lead to.
 *
 * <p>Usage: PelindraHost ASSETS [DATA_DIR]
 */
public final class PelindraHost {
    static final int WIDTH = 768;
    static final int HEIGHT = 1024;
    static final double FRAME_SECONDS = 1.0 / 60;
    /** The screen's pixels per dp; a phone's own figure, given here by -Dpelindra.density (0: unknown). */
    static final float DENSITY = Float.parseFloat(System.getProperty("pelindra.density", "0"));

    private PelindraHost() {}

    /**
     * One stop of the tour: a tap at a window pixel, frames to run, the scene expected and the
     * calls the game makes of its host on the way, in order (a host whose methods were renamed
     * or stripped gets none, and the game only logs that it could not reach them).
     */
    private static final class Stop {
        final float x;
        final float y;
        final int frames;
        final String scene;
        final List<String> calls;

        Stop(float x, float y, int frames, String scene, String... calls) {
            this.x = x;
            this.y = y;
            this.frames = frames;
            this.scene = scene;
            this.calls = List.of(calls);
        }
    }

    private static final Stop[] TOUR = {
        new Stop(-1, -1, 30, "SplashActivity", "PelindraActivity.hideMore"),
        new Stop(398, 788, 60, "HelloWorld", "PelindraActivity.mainScreenTrue",
                "PelindraActivity.showMore"),
        new Stop(630, 950, 60, "Level_selection", "PelindraActivity.mainScreenFalse",
                "HostActivity.showInterstitialAd", "PelindraActivity.showMore"),
        new Stop(350, 304, 150, "MakeOver", "PelindraActivity.mainScreenFalse",
                "PelindraActivity.hideMore", "PelindraActivity.mainScreenFalse",
                "PelindraActivity.hideMore"),
    };

    /**
     * Library load and the activity's start-up: the view's render thread makes its surface and
     * initialises the game's renderer there. Frames are drawn when asked for.
     */
    public static GameSurfaceView start(String assets, String dataDir) {
        System.loadLibrary("pelindra");
        PelindraActivity.create();
        PelindraMusic.setAssets(assets);
        PelindraRenderer.nativeConfigure(assets, dataDir, WIDTH, HEIGHT, DENSITY, FRAME_SECONDS);
        GameSurfaceView view = new GameSurfaceView(WIDTH, HEIGHT);
        view.setRenderMode(GameSurfaceView.RENDERMODE_WHEN_DIRTY);
        view.setRenderer(callbacksFor(new PelindraRenderer(WIDTH, HEIGHT)));
        return view;
    }

    /**
     * The view's callbacks handed on to the game's renderer, as the phone's activity hands on
     * its GLSurfaceView.Renderer's.
     */
    static GameSurfaceView.Renderer callbacksFor(PelindraRenderer game) {
        return new GameSurfaceView.Renderer() {
            @Override
            public void onSurfaceCreated() {
                game.onSurfaceCreated();
            }

            @Override
            public void onSurfaceChanged(int width, int height) {
                game.onSurfaceChanged(width, height);
            }

            @Override
            public boolean onDrawFrame() {
                return game.onDrawFrame();
            }
        };
    }

    /** A finger down and up again at a window pixel, three frames apart, as a child taps. */
    public static void tap(GameSurfaceView view, float x, float y) {
        PelindraRenderer.nativeTouchesBegin(0, x, y);
        view.drawFrames(3);
        PelindraRenderer.nativeTouchesEnd(0, x, y);
        view.drawFrames(3);
    }

    /** The activity goes to the background: the game hears of it, then the view pauses. */
    public static void pause(GameSurfaceView view) {
        view.queueEvent(PelindraRenderer::nativeOnPause);
        view.onPause();
    }

    public static void resume(GameSurfaceView view) {
        view.onResume();
        view.queueEvent(PelindraRenderer::nativeOnResume);
    }

    /**
     * The system asks for memory back (what a phone's activity hears in onTrimMemory): the game
     * lets go of what its scene does not show, on its own thread.
     */
    public static void onTrimMemory(GameSurfaceView view, int level) {
        view.queueEvent(() -> PelindraRenderer.nativeTrimMemory(level));
    }

    /** The process ends: the game stops on its own thread and the view lets its context go. */
    public static void finish(GameSurfaceView view) {
        view.onRenderThread(() -> {
            PelindraRenderer.nativeShutdown();
            return null;
        });
        view.stop();
    }

    public static String scene(GameSurfaceView view) {
        return view.onRenderThread(PelindraRenderer::nativeRunningSceneName);
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 1) {
            System.err.println("usage: PelindraHost ASSETS [DATA_DIR]");
            System.exit(2);
        }
        String data =
                args.length > 1 ? args[1] : ScratchFolder.create("pelindra-host").toString();
        GameSurfaceView view = start(args[0], data);
        System.out.println(view.hasContext() ? "drawing in the view's EGL context"
                                             : "running without drawing");
        int wrong = 0;
        for (Stop stop : TOUR) {
            if (stop.x >= 0) tap(view, stop.x, stop.y);
            view.drawFrames(stop.frames);
            String scene = scene(view);
            List<String> calls = HostActivity.calls();
            System.out.println("scene: " + scene + ", host calls: " + calls);
            if (!stop.scene.equals(scene)) {
                System.out.println("  expected " + stop.scene);
                ++wrong;
            }
            if (!stop.calls.equals(calls)) {
                System.out.println("  expected host calls " + stop.calls);
                ++wrong;
            }
            HostActivity.clearCalls();
        }
        // The music went to the host's player and the log to the host's own.
        List<String> music = PelindraMusic.calls();
        System.out.println("music calls: " + music);
        if (!music.contains("play BG.mp3 looping")) {
            System.out.println("  expected the menu's music to be played");
            ++wrong;
        }
        if (!PelindraLog.lines().contains("winsize :  x = 768  y = 1024")) {
            System.out.println("  expected the game's log in the host's");
            ++wrong;
        }
        long stray = PelindraLog.strayCalls();
        if (stray != 0) {
            System.out.println("calls from another thread than the GL one: " + stray);
            ++wrong;
        }
        finish(view);
        System.exit(wrong == 0 ? 0 : 1);
    }
}
