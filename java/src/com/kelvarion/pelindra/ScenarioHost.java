package com.kelvarion.pelindra;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * Plays one of the headless driver's scripts through the GL surface view, as a phone would:
 * touches and the back key from this thread (the UI thread), everything else queued onto the
 * render thread. "surface" takes the view's EGL context away for real and a new one is made;
 * "shot FILE" writes the view's picture to OUT_DIR/FILE. Commands that reach into the game
 * (scene, set, dump) are the driver's alone. Exits 2 on a line it cannot play, 1 when a shot
 * could not be written or a call ran off the GL thread.
 *
 * <p>Usage: ScenarioHost ASSETS SCRIPT OUT_DIR
 */
public final class ScenarioHost {
    private static final float DESIGN_WIDTH = 768;
    private static final float DESIGN_HEIGHT = 1024;

    private final GameSurfaceView view;
    private final Path out;
    private int failures;

    private ScenarioHost(GameSurfaceView view, Path out) {
        this.view = view;
        this.out = out;
    }

    /** Design points (y up) to the window's pixels (y down). */
    private static float pixelX(float x) {
        return x * PelindraHost.WIDTH / DESIGN_WIDTH;
    }

    private static float pixelY(float y) {
        return (DESIGN_HEIGHT - y) * PelindraHost.HEIGHT / DESIGN_HEIGHT;
    }

    private static float number(String[] words, int i) {
        return Float.parseFloat(words[i]);
    }

    private void onGlThread(Runnable call) {
        view.onRenderThread(() -> {
            call.run();
            return null;
        });
    }

    private void play(String[] w) {
        switch (w[0]) {
            case "frames": view.drawFrames(Integer.parseInt(w[1])); break;
            case "wait": view.drawFrames((int) Math.round(Double.parseDouble(w[1]) / PelindraHost.FRAME_SECONDS)); break;
            case "down": PelindraRenderer.nativeTouchesBegin(0, pixelX(number(w, 1)), pixelY(number(w, 2))); break;
            case "move": PelindraRenderer.nativeTouchesMove(0, pixelX(number(w, 1)), pixelY(number(w, 2))); break;
            case "up": PelindraRenderer.nativeTouchesEnd(0, pixelX(number(w, 1)), pixelY(number(w, 2))); break;
            case "tap": PelindraHost.tap(view, pixelX(number(w, 1)), pixelY(number(w, 2))); break;
            case "drag":
                drag(number(w, 1), number(w, 2), number(w, 3), number(w, 4),
                        w.length > 5 ? Integer.parseInt(w[5]) : 10);
                break;
            case "back": PelindraRenderer.nativeKeyBack(); break;
            case "background": onGlThread(PelindraRenderer::nativeOnPause); break;
            case "foreground": onGlThread(PelindraRenderer::nativeOnResume); break;
            case "surface": view.loseContext(); break;
            case "host": host(w); break;
            case "shot":
                if (!view.savePicture(out.resolve(w[1]).toString())) {
                    System.out.println("shot " + w[1] + ": nothing was written");
                    ++failures;
                }
                break;
            default: throw new IllegalArgumentException("not played by the JVM host: " + w[0]);
        }
    }

    private void drag(float x1, float y1, float x2, float y2, int steps) {
        PelindraRenderer.nativeTouchesBegin(0, pixelX(x1), pixelY(y1));
        for (int i = 1; i <= steps; ++i) {
            float t = (float) i / steps;
            PelindraRenderer.nativeTouchesMove(0, pixelX(x1 + (x2 - x1) * t), pixelY(y1 + (y2 - y1) * t));
            view.drawFrames(1);
        }
        PelindraRenderer.nativeTouchesEnd(0, pixelX(x2), pixelY(y2));
        view.drawFrames(1);
    }

    private void host(String[] w) {
        String text = w.length > 2 ? String.join(" ", List.of(w).subList(2, w.length)) : "";
        switch (w[1]) {
            case "ScaleMyView": onGlThread(() -> PelindraCallbacks.ScaleMyView(text)); break;
            case "isAdColonyAdAvailable": onGlThread(PelindraCallbacks::isAdColonyAdAvailable); break;
            case "AdColonyVideoShown": onGlThread(PelindraCallbacks::AdColonyVideoShown); break;
            default: throw new IllegalArgumentException("unknown host callback " + w[1]);
        }
    }

    public static void main(String[] args) throws IOException {
        if (args.length < 3) {
            System.err.println("usage: ScenarioHost ASSETS SCRIPT OUT_DIR");
            System.exit(2);
        }
        Path out = Files.createDirectories(Path.of(args[2]));
        List<String> lines = Files.readAllLines(Path.of(args[1]));
        GameSurfaceView view = PelindraHost.start(args[0], ScratchFolder.create("pelindra-scenario").toString());
        if (!view.hasContext()) {
            System.out.println("no EGL context: nothing to draw");
            System.exit(1);
        }
        ScenarioHost host = new ScenarioHost(view, out);
        for (int n = 0; n < lines.size(); ++n) {
            String line = lines.get(n).replaceFirst("#.*", "").trim();
            if (line.isEmpty()) continue;
            try {
                host.play(line.split("\\s+"));
            } catch (RuntimeException e) {
                System.out.println(args[1] + ":" + (n + 1) + ": " + e.getMessage());
                System.exit(2);
            }
        }
        long stray = PelindraLog.strayCalls();
        System.out.println("scene: " + PelindraHost.scene(view) + ", calls off the GL thread: " + stray);
        PelindraHost.finish(view);
        System.exit(host.failures == 0 && stray == 0 ? 0 : 1);
    }
}
