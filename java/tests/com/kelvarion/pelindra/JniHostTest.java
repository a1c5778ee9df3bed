package com.kelvarion.pelindra;

import static com.kelvarion.pelindra.Checks.check;
import static com.kelvarion.pelindra.Checks.checkEquals;
import static com.kelvarion.pelindra.Checks.checkNear;

import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Callable;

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
        return gl(PelindraProbe::nativeRunningSceneName);
    }

    private static List<String> log() {
        return Arrays.asList(gl(PelindraProbe::nativeLogLines));
    }

    private static boolean logHas(String line) {
        return log().contains(line);
    }

    public static void main(String[] args) throws Exception {
        String data = Files.createTempDirectory("pelindra-jni-test").toString();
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
        checkEquals(0x00010004, PelindraProbe.nativeLoadVersion(), "JNI version from the load");

        launchShowsSplashAndHidesMore();
        framesDrawInTheViewsContext(drawing);
        tapOnPlayOpensMainMenu();
        backKeyAsksForTheActivity();
        mainMenuPlayOpensSectionSelection();
        cancelledTouchActivatesNothing();
        pauseSilencesAndResumeRestores();
        scaleMyViewSqueezesTheScene();
        adCallbacksReachTheHostMessageBox();
        missingHostMethodsFailSoftly();
        failingHostMethodIsCleared();
        nativeThreadIsAttachedAndDetached();
        lostContextRedrawsTheSameScene(drawing);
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
            checkEquals(-1L, gl(PelindraProbe::nativeLastFrameQuads), "no renderer, no quads");
            return;
        }
        frames(1);
        long quads = gl(PelindraProbe::nativeLastFrameQuads);
        check(quads > 0, "the splash draws quads, got " + quads);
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
        PelindraHost.pause(view);
        float[] paused = gl(PelindraProbe::nativeAudioVolumes);
        checkNear(0f, paused[0], "to the background: music volume");
        checkNear(0f, paused[1], "to the background: effects volume");
        PelindraHost.resume(view);
        frames(1);
        float[] resumed = gl(PelindraProbe::nativeAudioVolumes);
        checkNear(0.3f, resumed[0], "back to the foreground: music volume");
        checkNear(1.0f, resumed[1], "back to the foreground: effects volume");
    }

    private static void scaleMyViewSqueezesTheScene() {
        onGl(() -> PelindraCallbacks.ScaleMyView(" 92"));
        check(logHas("92 View Scale"), "the callback logs its number: " + log());
        frames(31);
        float[] scale = gl(PelindraProbe::nativeSceneScale);
        check(scale != null, "a running scene has a scale");
        if (scale != null) {
            checkNear(1.0f, scale[0], "scene x scale after ScaleMyView(\" 92\")");
            checkNear(0.92f, scale[1], "scene y scale after ScaleMyView(\" 92\")");
        }
        checkNear(0.92f, gl(() -> PelindraProbe.nativeStoreFloat("Scale_Ratio", -1f)),
                "stored Scale_Ratio");
        // A null string from Java is text without digits: it is ignored and the scale stays.
        onGl(() -> PelindraCallbacks.ScaleMyView(null));
        check(logHas("View scale ignored: the text holds no number"),
            "a null text is ignored: " + log());
        frames(31);
        float[] after = gl(PelindraProbe::nativeSceneScale);
        if (after != null) checkNear(0.92f, after[1], "scene y scale after ScaleMyView(null)");
    }

    private static void adCallbacksReachTheHostMessageBox() {
        Object[][] cases = {
            {"available", (Runnable) PelindraCallbacks::isAdColonyAdAvailable,
                "AdColony ad Available", true},
            {"video shown", (Runnable) PelindraCallbacks::AdColonyVideoShown,
                "AdColony Video Compelte", false},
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
            checkEquals(c[3], gl(() -> PelindraProbe.nativeStoreBool("isAdColonyAdAvailable", !(Boolean) c[3])),
                    c[0] + ": stored isAdColonyAdAvailable");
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
            int lines = log().size();
            boolean found;
            try {
                found = PelindraProbe.nativeCallHost(
                        (String) c[1], (String) c[2], (String) c[3], (Boolean) c[4]);
            } catch (Throwable pending) {
                check(false, c[0] + ": a Java exception was left pending: " + pending);
                continue;
            }
            check(!found, c[0] + ": the look-up fails");
            List<String> added = log().subList(lines, log().size());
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
        int lines = log().size();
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
                log().subList(lines, log().size()), "a failing host method: one log line");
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

    /** The system takes the context away; a new one gets everything back, the game goes on. */
    private static void lostContextRedrawsTheSameScene(boolean drawing) {
        HostActivity.clearCalls();
        long launches = log().stream().filter(l -> l.startsWith("winsize")).count();
        frames(1);
        long quadsBefore = gl(PelindraProbe::nativeLastFrameQuads);
        view.loseContext();
        frames(1);
        checkEquals("Level_selection", scene(), "scene after a new context");
        checkEquals(launches, log().stream().filter(l -> l.startsWith("winsize")).count(),
                "no second launch");
        checkEquals(List.of(), HostActivity.calls(), "no scene set-up after a new context");
        if (drawing) {
            check(quadsBefore > 0, "section selection draws quads, got " + quadsBefore);
            checkEquals(quadsBefore, gl(PelindraProbe::nativeLastFrameQuads),
                    "quads drawn in the new context");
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
        checkEquals(0L, gl(PelindraProbe::nativeStrayCalls), "no call ran off the GL thread");
    }

    /** The game refuses a callback on a thread that is not the GL thread, and says so. */
    private static void callbacksOffTheGlThreadAreRefused() {
        float before = gl(() -> PelindraProbe.nativeStoreFloat("Scale_Ratio", -1f));
        PelindraCallbacks.ScaleMyView(" 50");
        frames(1);
        checkEquals(1L, gl(PelindraProbe::nativeStrayCalls), "one call refused");
        checkNear(before, gl(() -> PelindraProbe.nativeStoreFloat("Scale_Ratio", -1f)),
                "the refused call changed nothing");
        check(log().stream().anyMatch(l -> l.startsWith("GameThread: ScaleMyView was called from another thread")),
                "the refusal is logged: " + log());
    }
}
