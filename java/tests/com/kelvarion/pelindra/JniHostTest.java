package com.kelvarion.pelindra;

import static com.kelvarion.pelindra.Checks.check;
import static com.kelvarion.pelindra.Checks.checkEquals;
import static com.kelvarion.pelindra.Checks.checkNear;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Callable;
import javax.imageio.ImageIO;

/**
 * The game played through the real JNI path, as a phone's activity plays it: the library loaded
 * by the VM, a GL surface view whose render thread owns the context and runs the renderer, touches
 * and keys from this thread (the UI thread), the host's callbacks queued onto the render thread,
 * and the library's calls back into this host's static methods. The checks run in order on one
 * game, as one process plays it.
 *
 * <p>Usage: JniHostTest ASSET_DIR
 */
public final class JniHostTest {
    private static GameSurfaceView view;

    /** A call on the render thread, where the game lives. */
    private static <T> T gl(Callable<T> call) {
        return view.onRenderThread(call);
    }

    private static void onGl(Runnable call) {
        gl(() -> {
            call.run();
            return null;
        });
    }

    private static void frames(int n) {
        view.drawFrames(n);
    }

    private static void tap(float x, float y) {
        PelindraHost.tap(view, x, y);
    }

    private static String scene() {
        return gl(PelindraRenderer::nativeRunningSceneName);
    }

    /** The library's log as the host received it. */
    private static List<String> log() {
        return PelindraLog.lines();
    }

    /** What the probe's own bridge logged. */
    private static List<String> bridgeLog() {
        return Arrays.asList(PelindraProbe.nativeBridgeLogLines());
    }

    private static long linesStartingWith(String prefix) {
        return log().stream().filter(l -> l.startsWith(prefix)).count();
    }

    private static Path pictures;

    /** The view's picture as the player sees it now. */
    private static BufferedImage picture(String name) throws IOException {
        Path file = pictures.resolve(name + ".png");
        check(view.savePicture(file.toString()), "the view's picture " + name + " was saved");
        return ImageIO.read(file.toFile());
    }

    /** The share of pixels that differ between two pictures of one size (1 when they cannot match). */
    private static double changedShare(BufferedImage a, BufferedImage b) {
        if (a == null || b == null || a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
            return 1;
        int[] pa = a.getRGB(0, 0, a.getWidth(), a.getHeight(), null, 0, a.getWidth());
        int[] pb = b.getRGB(0, 0, b.getWidth(), b.getHeight(), null, 0, b.getWidth());
        long differ = 0;
        for (int i = 0; i < pa.length; ++i)
            if (pa[i] != pb[i]) ++differ;
        return (double) differ / pa.length;
    }

    /** How many colours a picture holds, up to a few hundred: a drawn scene has many. */
    private static int colours(BufferedImage image) {
        Set<Integer> seen = new java.util.HashSet<>();
        for (int y = 0; y < image.getHeight() && seen.size() < 256; y += 7)
            for (int x = 0; x < image.getWidth(); x += 7) seen.add(image.getRGB(x, y));
        return seen.size();
    }

    private static boolean logHas(String line) {
        return log().contains(line);
    }

    /** The callbacks flushed the store: it is in the folder the host named, not a look-alike. */
    private static void theStoreIsInTheDataFolderNamedOutsideTheBmp(String data) {
        check(Files.exists(java.nio.file.Path.of(data, "UserDefault.sqlite")),
                "the store is written in " + data);
    }

    public static void main(String[] args) throws Exception {
        // A name outside the BMP, which Java's modified UTF-8 would turn into a folder no one made.
        String data = Files.createDirectory(
                ScratchFolder.create("pelindra-jni-test").resolve("data-\uD83D\uDE00")).toString();
        pictures = ScratchFolder.create("pelindra-jni-pictures");
        boolean drawing = false;
        try {
            view = PelindraHost.start(args[0], data);
            drawing = view.hasContext();
            System.out.println(drawing ? "drawing in the view's EGL context" : "running without drawing");
        } catch (UnsatisfiedLinkError e) {
            System.out.println("FAILED: the library did not load: " + e.getMessage());
            System.out.println("0 passed, 1 failed");
            System.exit(1);
        }

        launchShowsSplashAndHidesMore();
        framesDrawInTheViewsContext(drawing);
        aStillSplashShowsNoNewFrames(drawing);
        tapOnPlayOpensMainMenu();
        backKeyAsksForTheActivity();
        mainMenuPlayOpensSectionSelection();
        cancelledTouchActivatesNothing();
        pauseSilencesAndResumeRestores();
        scaleMyViewSqueezesTheScene();
        adCallbacksReachTheHostMessageBox();
        theStoreIsInTheDataFolderNamedOutsideTheBmp(data);
        missingHostMethodsFailSoftly();
        failingHostMethodIsCleared();
        nativeThreadIsAttachedAndDetached();
        logLinesReachTheHostFromEveryThread();
        lostContextRedrawsTheSameScene(drawing);
        trimMemoryReachesTheGameAndTheSceneStays(drawing);
        touchesFromAnotherThreadWaitForTheFrame();
        callbacksOffTheGlThreadAreRefused();

        PelindraHost.finish(view);
        Checks.finish();
    }

    private static void launchShowsSplashAndHidesMore() {
        frames(1);
        checkEquals("SplashActivity", scene(), "scene at launch");
        // The splash hides the promotion button and leaves the home-screen pop-up alone.
        checkEquals(List.of("PelindraActivity.hideMore"), HostActivity.calls(), "splash host calls");
        check(logHas("winsize :  x = 768  y = 1024"), "launch logs the window size: " + log());
    }

    private static void framesDrawInTheViewsContext(boolean drawing) {
        if (!drawing) {
            check(System.getenv("PELINDRA_REQUIRE_GL") == null, "EGL drawing is required here");
            return;
        }
        frames(1);
        try {
            int n = colours(picture("splash"));
            check(n > 16, "the splash is drawn in the view's context: " + n + " colours");
        } catch (IOException e) {
            check(false, "the splash's picture: " + e);
        }
    }

    /** The splash stands still: its frames run but show nothing new, and the picture stays. */
    private static void aStillSplashShowsNoNewFrames(boolean drawing) {
        if (!drawing) return;
        try {
            BufferedImage before = picture("splash-before-still");
            long shown = view.framesShown();
            frames(10);
            checkEquals(shown, view.framesShown(), "frames shown while the splash stands still");
            double changed = changedShare(before, picture("splash-still"));
            check(changed == 0, "the still splash's picture changed: " + changed);
        } catch (IOException e) {
            check(false, "the still splash's picture: " + e);
        }
    }

    private static void tapOnPlayOpensMainMenu() {
        HostActivity.clearCalls();
        // The splash's play image, in window pixels (y down).
        tap(398, 788);
        frames(30);
        checkEquals("HelloWorld", scene(), "scene after play");
        List<String> calls = HostActivity.calls();
        int popUp = calls.indexOf("PelindraActivity.mainScreenTrue");
        int more = calls.indexOf("PelindraActivity.showMore");
        check(popUp >= 0 && more > popUp, "main menu: mainScreenTrue then showMore: " + calls);
        // The calls arrived on the GL thread; what they change on the screen, the UI thread did.
        UiThread.drain();
        check(PelindraActivity.moreButtonShown(), "the UI thread showed the promotion button");
        check(PelindraActivity.homeScreenPopUp(), "the UI thread showed the home-screen pop-up");
    }

    private static void backKeyAsksForTheActivity() {
        HostActivity.clearCalls();
        PelindraRenderer.nativeKeyBack();
        frames(2);
        checkEquals(List.of("PelindraActivity.getInstance"), HostActivity.calls(),
                "back key on the main menu");
        List<String> lines = log();
        int open = lines.lastIndexOf("Open Web View......");
        int clicked = lines.lastIndexOf("Back Key Click");
        check(open >= 0 && clicked > open, "back key logs around the call: " + lines);
        checkEquals("HelloWorld", scene(), "back key keeps the menu");
    }

    private static void mainMenuPlayOpensSectionSelection() {
        HostActivity.clearCalls();
        tap(630, 950);
        frames(30);
        checkEquals("Level_selection", scene(),
                "scene after the menu's play");
        checkEquals(List.of("PelindraActivity.mainScreenFalse", "HostActivity.showInterstitialAd",
                            "PelindraActivity.showMore"),
                HostActivity.calls(), "section selection host calls");
        checkEquals(Set.of("GLThread"), HostActivity.arrivedOn(), "the host calls' thread");
        UiThread.drain();
        checkEquals(1, HostActivity.interstitialsShown(), "the UI thread showed the interstitial");
    }

    private static void cancelledTouchActivatesNothing() {
        HostActivity.clearCalls();
        // On the makeover button; the system takes the touch before the finger lifts.
        PelindraRenderer.nativeTouchesBegin(0, 350, 304);
        frames(2);
        PelindraRenderer.nativeTouchesMove(0, 352, 306);
        frames(2);
        PelindraRenderer.nativeTouchesCancel(0, 352, 306);
        frames(90);
        checkEquals("Level_selection", scene(),
                "a cancelled touch on a button");
        checkEquals(List.of(), HostActivity.calls(), "a cancelled touch calls nothing");
    }

    private static void pauseSilencesAndResumeRestores() {
        // The view stops drawing in the background; the game hears of it on its own thread.
        // The host's player hears the music's volume (MusicLifeTest follows it all the way).
        PelindraHost.pause(view);
        onGl(() -> {});
        checkNear(0f, PelindraMusic.volume(), "to the background: music volume");
        PelindraHost.resume(view);
        frames(1);
        checkNear(0.3f, PelindraMusic.volume(), "back to the foreground: music volume");
    }

    private static void scaleMyViewSqueezesTheScene() {
        onGl(() -> PelindraCallbacks.ScaleMyView(" 92"));
        check(logHas("92 View Scale"), "the callback logs its number: " + log());
        frames(31);
        // The step logs the vertical scale it applied, and then the stored Scale_Ratio.
        checkEquals(2L, linesStartingWith("Scale : 0.920000"),
                "scene y scale and stored Scale_Ratio after ScaleMyView(\" 92\"): " + log());
        // A null string from Java is text without digits: it is ignored and the scale stays.
        onGl(() -> PelindraCallbacks.ScaleMyView(null));
        check(logHas("View scale ignored: the text holds no number"),
            "a null text is ignored: " + log());
        long scaled = linesStartingWith("Scale : ");
        frames(31);
        checkEquals(scaled, linesStartingWith("Scale : "), "ScaleMyView(null) scales nothing");
    }

    private static void adCallbacksReachTheHostMessageBox() {
        Object[][] cases = {
            {"available", (Runnable) PelindraCallbacks::isAdColonyAdAvailable,
                "AdColony ad Available"},
            {"video shown", (Runnable) PelindraCallbacks::AdColonyVideoShown,
                "AdColony Video Compelte"},
        };
        for (Object[] c : cases) {
            int before = PelindraActivity.messageBoxes().size();
            onGl((Runnable) c[1]);
            UiThread.drain();
            List<String[]> boxes = PelindraActivity.messageBoxes();
            check(boxes.size() == before + 1, c[0] + ": one message box, got " + boxes.size());
            if (boxes.size() == before + 1) {
                String[] box = boxes.get(before);
                checkEquals(c[2], box[0], c[0] + ": message box title");
                checkEquals(c[2], box[1], c[0] + ": message box text");
                checkEquals(UiThread.NAME, box[2], c[0] + ": the box is shown on the UI thread");
            }
        }
    }

    private static void missingHostMethodsFailSoftly() {
        String activity = "com/kelvarion/pelindra/PelindraActivity";
        String object = "()Ljava/lang/Object;";
        Object[][] cases = {
            {"missing class", "com/kelvarion/pelindra/NoSuchActivity", "showMore", object, true},
            {"missing method", activity, "showNothing", object, true},
            {"wrong signature", activity, "showMore", "()V", false},
            {"void method called for an object", "com/kelvarion/pelindra/HostActivity",
                "showInterstitialAd", object, true},
        };
        for (Object[] c : cases) {
            HostActivity.clearCalls();
            int lines = bridgeLog().size();
            boolean found;
            try {
                found = PelindraProbe.nativeCallHost(
                        (String) c[1], (String) c[2], (String) c[3], (Boolean) c[4]);
            } catch (Throwable pending) {
                check(false, c[0] + ": a Java exception was left pending: " + pending);
                continue;
            }
            check(!found, c[0] + ": the look-up fails");
            List<String> added = bridgeLog().subList(lines, bridgeLog().size());
            String expected = "JavaBridge: static method " + c[1] + "." + c[2] + c[3] + " not found";
            checkEquals(List.of(expected), added, c[0] + ": one log line");
            checkEquals(List.of(), HostActivity.calls(), c[0] + ": nothing called");
        }
        // The same way in reaches a method that is there.
        HostActivity.clearCalls();
        check(PelindraProbe.nativeCallHost(activity, "showMore", object, true),
                "an existing method is found");
        checkEquals(List.of("PelindraActivity.showMore"), HostActivity.calls(),
                "an existing method is called once");
        check(PelindraProbe.nativeCallHost("com/kelvarion/pelindra/HostActivity",
                      "showInterstitialAd", "()V", false),
                "an existing void method is found");
    }

    private static void failingHostMethodIsCleared() {
        int lines = bridgeLog().size();
        boolean found;
        try {
            found = PelindraProbe.nativeCallHost(
                    "com/kelvarion/pelindra/ThrowingHost", "fail", "()V", false);
        } catch (Throwable pending) {
            check(false, "a failing host method left its exception pending: " + pending);
            return;
        }
        check(found, "a failing host method was found and called");
        checkEquals(List.of("JNI: a Java exception from fail was cleared"),
                bridgeLog().subList(lines, bridgeLog().size()), "a failing host method: one log line");
    }

    private static boolean vmHasThread(String name) {
        return Thread.getAllStackTraces().keySet().stream().anyMatch(t -> t.getName().equals(name));
    }

    private static void nativeThreadIsAttachedAndDetached() {
        HostActivity.clearCalls();
        check(PelindraProbe.nativeCallHostFromThread(
                      "com/kelvarion/pelindra/PelindraActivity", "showMore", "()Ljava/lang/Object;"),
                "a native thread finds the host's method");
        checkEquals(List.of("PelindraActivity.showMore"), HostActivity.calls(),
                "a native thread's call reaches the host");
        check(!vmHasThread("pelindra-native"), "the native thread was detached when it ended");
    }

    /**
     * Log lines reach the host from a thread the library attached (whose FindClass knows only
     * the system's classes when the app has a class loader of its own) and from the host's, and
     * one that could not reach it would not keep the later ones away.
     */
    private static void logLinesReachTheHostFromEveryThread() {
        Object[][] cases = {
            {"a native thread", true, "from a native thread"},
            {"the host's thread", false, "from the host's thread"},
            {"a native thread again", true, "from a native thread again"},
        };
        for (Object[] c : cases) {
            PelindraProbe.nativeLogToHost((String) c[2], (Boolean) c[1]);
            check(log().contains((String) c[2]), c[0] + ": the line reached the host: " + log());
        }
        check(!vmHasThread("pelindra-native"), "the logging thread was detached when it ended");
    }

    /** The system takes the context away; a new one gets everything back, the game goes on. */
    private static void lostContextRedrawsTheSameScene(boolean drawing) throws IOException {
        HostActivity.clearCalls();
        long launches = log().stream().filter(l -> l.startsWith("winsize")).count();
        frames(1);
        BufferedImage before = drawing ? picture("before-new-context") : null;
        view.loseContext();
        frames(1);
        checkEquals("Level_selection", scene(), "scene after a new context");
        checkEquals(launches, log().stream().filter(l -> l.startsWith("winsize")).count(),
                "no second launch");
        checkEquals(List.of(), HostActivity.calls(), "no scene set-up after a new context");
        if (drawing) {
            // The same picture again, but for what moved in the frame between.
            double changed = changedShare(before, picture("after-new-context"));
            check(changed < 0.02, "the new context draws the same scene: " + changed + " changed");
        }
    }

    /** The activity's onTrimMemory reaches the game on its thread; the scene is drawn as before. */
    private static void trimMemoryReachesTheGameAndTheSceneStays(boolean drawing) throws IOException {
        frames(1);
        BufferedImage before = drawing ? picture("before-trim") : null;
        long trims = linesStartingWith("Memory: trimmed at level 60: ");
        PelindraHost.onTrimMemory(view, 60);
        frames(1);
        checkEquals(trims + 1, linesStartingWith("Memory: trimmed at level 60: "),
                "the trim reached the game: " + log());
        checkEquals("Level_selection", scene(), "the scene after the trim");
        checkEquals(0L, PelindraLog.strayCalls(), "the trim ran on the GL thread");
        if (drawing) {
            double changed = changedShare(before, picture("after-trim"));
            check(changed < 0.02, "the scene is drawn as before the trim: " + changed + " changed");
        }
    }

    /**
     * A finger from another thread than the test's: each touch waits in the library's queue and
     * the next frame on the render thread takes it, so the game sees a whole tap.
     */
    private static void touchesFromAnotherThreadWaitForTheFrame() throws InterruptedException {
        // Down and up on the makeover button, both before the next frame.
        Thread finger = new Thread(() -> {
            PelindraRenderer.nativeTouchesBegin(0, 350, 304);
            PelindraRenderer.nativeTouchesEnd(0, 350, 304);
        }, "finger");
        finger.start();
        finger.join();
        checkEquals("Level_selection", scene(), "no frame yet, no tap yet");
        frames(150);
        checkEquals("MakeOver", scene(), "the tap came through in the frame");
        checkEquals(0L, PelindraLog.strayCalls(), "no call ran off the GL thread");
    }

    /** The game refuses a callback on a thread that is not the GL thread, and says so. */
    private static void callbacksOffTheGlThreadAreRefused() {
        long scaled = linesStartingWith("Scale : ");
        PelindraCallbacks.ScaleMyView(" 50");
        frames(31);
        checkEquals(1L, PelindraLog.strayCalls(), "one call refused");
        checkEquals(scaled, linesStartingWith("Scale : "), "the refused call scaled nothing");
        check(log().stream().anyMatch(l -> l.startsWith("GameThread: ScaleMyView was called from another thread")),
                "the refusal is logged: " + log());
    }
}
