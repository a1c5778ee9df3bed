package com.kelvarion.pelindra;

import static com.kelvarion.pelindra.Checks.checkEquals;

import java.util.List;

/**
 * The game's music through the host's media player, a whole life of it in one process: nothing
 * on the splash, the track starts on the main menu, the sound button turns it down and up, the
 * background silences it and the foreground brings it back, and with the sound off the
 * foreground leaves it silent.
 *
 * <p>Usage: MusicLifeTest ASSETS
 */
public final class MusicLifeTest {
    private static GameSurfaceView view;

    private MusicLifeTest() {}

    /** What the host's music was asked since the last look, and a fresh start for the next. */
    private static List<String> musicCalls() {
        List<String> calls = PelindraMusic.calls();
        PelindraMusic.clearCalls();
        return calls;
    }

    private static void onGl(Runnable call) {
        view.onRenderThread(() -> {
            call.run();
            return null;
        });
    }

    public static void main(String[] args) throws Exception {
        view = PelindraHost.start(args[0], ScratchFolder.create("pelindra-music").toString());
        view.drawFrames(30);
        checkEquals("SplashActivity", PelindraHost.scene(view), "scene at launch");
        // The library's audio took the host's player at load, at full volume.
        checkEquals(List.of("setVolume 1.00"), musicCalls(), "launch and splash");

        PelindraHost.tap(view, 398, 788);
        view.drawFrames(30);
        checkEquals("HelloWorld", PelindraHost.scene(view), "scene after play");
        checkEquals(List.of("play BG.mp3 looping", "setVolume 0.30"), musicCalls(),
                "the main menu starts the music");

        // The sound button (design point 350, 70): off, then on again.
        PelindraHost.tap(view, 350, 1024 - 70);
        checkEquals(List.of("setVolume 0.00"), musicCalls(), "the sound button turns it off");
        PelindraHost.tap(view, 350, 1024 - 70);
        checkEquals(List.of("setVolume 0.30"), musicCalls(), "and on again");

        PelindraHost.pause(view);
        onGl(() -> {});
        checkEquals(List.of("setVolume 0.00"), musicCalls(), "the background silences it");
        PelindraHost.resume(view);
        view.drawFrames(1);
        checkEquals(List.of("setVolume 0.30"), musicCalls(), "the foreground brings it back");

        PelindraHost.tap(view, 350, 1024 - 70);
        PelindraHost.pause(view);
        onGl(() -> {});
        PelindraHost.resume(view);
        view.drawFrames(1);
        checkEquals(List.of("setVolume 0.00", "setVolume 0.00"), musicCalls(),
                "sound off: background and foreground keep it silent");

        PelindraHost.finish(view);
        Checks.finish();
    }
}
