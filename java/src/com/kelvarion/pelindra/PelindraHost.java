package com.kelvarion.pelindra;

import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Plays the game the way the phone's activity and GL renderer do: loads the library, points it
 * at the assets and a writable folder, creates the surface, initialises the renderer at the
 * window size and taps through splash, main menu and section selection into the makeover,
 * printing each scene. Exits 1 when a scene is not the one the tap should lead to.
 *
 * <p>Usage: PelindraHost ASSET_DIR [DATA_DIR]
 */
public final class PelindraHost {
    static final int WIDTH = 768;
    static final int HEIGHT = 1024;
    static final double FRAME_SECONDS = 1.0 / 60;

    private PelindraHost() {}

    /** One stop of the tour: a tap at a window pixel, frames to run, the scene expected. */
    private record Stop(float x, float y, int frames, String scene) {}

    private static final Stop[] TOUR = {
        new Stop(-1, -1, 30, "SplashActivity"),
        new Stop(398, 788, 60, "HelloWorld"),
        new Stop(630, 950, 60, "Level_selection"),
        new Stop(350, 304, 150, "MakeOver"),
    };

    /** Library load and the activity's and renderer's start-up; true when drawing is possible. */
    public static boolean start(String assetDir, String dataDir) {
        System.loadLibrary("pelindra");
        PelindraActivity.create();
        PelindraRenderer.nativeSetAssetDir(assetDir);
        PelindraRenderer.nativeSetDataDir(dataDir);
        PelindraRenderer.nativeSetFixedDeltaTime(FRAME_SECONDS);
        boolean drawing = PelindraRenderer.nativeCreateSurface(WIDTH, HEIGHT);
        PelindraRenderer.nativeInit(WIDTH, HEIGHT);
        return drawing;
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 1) {
            System.err.println("usage: PelindraHost ASSET_DIR [DATA_DIR]");
            System.exit(2);
        }
        String data =
                args.length > 1 ? args[1] : Files.createTempDirectory("pelindra-host").toString();
        boolean drawing = start(args[0], data);
        System.out.println(drawing ? "drawing into an EGL pbuffer" : "running without drawing");
        int wrong = 0;
        for (Stop stop : TOUR) {
            if (stop.x() >= 0) PelindraRenderer.tap(stop.x(), stop.y());
            PelindraRenderer.frames(stop.frames());
            String scene = PelindraProbe.nativeRunningSceneName();
            System.out.println("scene: " + scene);
            if (!stop.scene().equals(scene)) {
                System.out.println("  expected " + stop.scene());
                ++wrong;
            }
        }
        System.out.println("host calls: " + HostActivity.calls());
        PelindraRenderer.nativeShutdown();
        System.exit(wrong == 0 ? 0 : 1);
    }
}
