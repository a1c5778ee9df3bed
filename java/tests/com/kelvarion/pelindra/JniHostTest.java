package com.kelvarion.pelindra;

import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;

/**
 * The game played through the real JNI path: the library loaded by the VM, the renderer's and
 * callbacks' natives, and the library's calls back into this host's static methods. The checks
 * run in order on one game, as one process plays it.
 *
 * <p>Usage: JniHostTest ASSET_DIR
 */
public final class JniHostTest {
    private static int passed;
    private static int failed;

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
                what + ": expected " + expected + ", got " + actual);
    }

    private static void checkNear(float expected, float actual, String what) {
        check(Math.abs(expected - actual) < 1e-4f, what + ": expected " + expected + ", got " + actual);
    }

    private static List<String> log() {
        return Arrays.asList(PelindraProbe.nativeLogLines());
    }

    private static boolean logHas(String line) {
        return log().contains(line);
    }

    public static void main(String[] args) throws Exception {
        String data = Files.createTempDirectory("pelindra-jni-test").toString();
        boolean drawing = false;
        try {
            drawing = PelindraHost.start(args[0], data);
            System.out.println(drawing ? "drawing into an EGL pbuffer" : "running without drawing");
        } catch (UnsatisfiedLinkError e) {
            System.out.println("FAILED: the library did not load: " + e.getMessage());
            System.out.println("0 passed, 1 failed");
            System.exit(1);
        }
        checkEquals(0x00010004, PelindraProbe.nativeLoadVersion(), "JNI version from the load");

        launchShowsSplashAndHidesMore();
        framesDrawIntoThePbuffer(drawing);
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
        secondInitKeepsTheScene();

        PelindraRenderer.nativeShutdown();
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private static void launchShowsSplashAndHidesMore() {
        PelindraRenderer.frames(1);
        checkEquals("SplashActivity", PelindraProbe.nativeRunningSceneName(), "scene at launch");
        // The splash hides the promotion button and leaves the home-screen pop-up alone.
        checkEquals(List.of("PelindraActivity.hideMore"), HostActivity.calls(), "splash host calls");
        check(logHas("winsize :  x = 768  y = 1024"), "launch logs the window size: " + log());
    }

    private static void framesDrawIntoThePbuffer(boolean drawing) {
        if (!drawing) {
            check(System.getenv("PELINDRA_REQUIRE_GL") == null, "EGL drawing is required here");
            checkEquals(-1L, PelindraProbe.nativeLastFrameQuads(), "no renderer, no quads");
            return;
        }
        PelindraRenderer.frames(1);
        long quads = PelindraProbe.nativeLastFrameQuads();
        check(quads > 0, "the splash draws quads, got " + quads);
    }

    private static void tapOnPlayOpensMainMenu() {
        HostActivity.clearCalls();
        // The splash's play image, in window pixels (y down).
        PelindraRenderer.tap(398, 788);
        PelindraRenderer.frames(30);
        checkEquals("HelloWorld", PelindraProbe.nativeRunningSceneName(), "scene after play");
        List<String> calls = HostActivity.calls();
        int popUp = calls.indexOf("PelindraActivity.mainScreenTrue");
        int more = calls.indexOf("PelindraActivity.showMore");
        check(popUp >= 0 && more > popUp, "main menu: mainScreenTrue then showMore: " + calls);
    }

    private static void backKeyAsksForTheActivity() {
        HostActivity.clearCalls();
        PelindraRenderer.nativeKeyBack();
        PelindraRenderer.frames(2);
        checkEquals(List.of("PelindraActivity.getInstance"), HostActivity.calls(),
                "back key on the main menu");
        List<String> lines = log();
        int open = lines.lastIndexOf("Open Web View......");
        int clicked = lines.lastIndexOf("Back Key Click");
        check(open >= 0 && clicked > open, "back key logs around the call: " + lines);
        checkEquals("HelloWorld", PelindraProbe.nativeRunningSceneName(), "back key keeps the menu");
    }

    private static void mainMenuPlayOpensSectionSelection() {
        HostActivity.clearCalls();
        PelindraRenderer.tap(630, 950);
        PelindraRenderer.frames(30);
        checkEquals("Level_selection", PelindraProbe.nativeRunningSceneName(),
                "scene after the menu's play");
        checkEquals(List.of("PelindraActivity.mainScreenFalse", "HostActivity.showInterstitialAd",
                            "PelindraActivity.showMore"),
                HostActivity.calls(), "section selection host calls");
    }

    private static void cancelledTouchActivatesNothing() {
        HostActivity.clearCalls();
        // On the makeover button; the system takes the touch before the finger lifts.
        PelindraRenderer.nativeTouchesBegin(0, 350, 304);
        PelindraRenderer.frames(2);
        PelindraRenderer.nativeTouchesMove(0, 352, 306);
        PelindraRenderer.frames(2);
        PelindraRenderer.nativeTouchesCancel(0, 352, 306);
        PelindraRenderer.frames(90);
        checkEquals("Level_selection", PelindraProbe.nativeRunningSceneName(),
                "a cancelled touch on a button");
        checkEquals(List.of(), HostActivity.calls(), "a cancelled touch calls nothing");
    }

    private static void pauseSilencesAndResumeRestores() {
        Object[][] steps = {
            {"to the background", (Runnable) PelindraRenderer::nativeOnPause, 0f, 0f},
            {"back to the foreground", (Runnable) PelindraRenderer::nativeOnResume, 0.3f, 1.0f},
        };
        for (Object[] step : steps) {
            ((Runnable) step[1]).run();
            PelindraRenderer.frames(1);
            float[] volumes = PelindraProbe.nativeAudioVolumes();
            checkNear((Float) step[2], volumes[0], step[0] + ": music volume");
            checkNear((Float) step[3], volumes[1], step[0] + ": effects volume");
        }
    }

    private static void scaleMyViewSqueezesTheScene() {
        PelindraCallbacks.ScaleMyView(" 92");
        check(logHas("92 View Scale"), "the callback logs its number: " + log());
        PelindraRenderer.frames(31);
        float[] scale = PelindraProbe.nativeSceneScale();
        check(scale != null, "a running scene has a scale");
        if (scale != null) {
            checkNear(1.0f, scale[0], "scene x scale after ScaleMyView(\" 92\")");
            checkNear(0.92f, scale[1], "scene y scale after ScaleMyView(\" 92\")");
        }
        checkNear(0.92f, PelindraProbe.nativeStoreFloat("Scale_Ratio", -1f), "stored Scale_Ratio");
        // A null string from Java is text without digits: it is ignored and the scale stays.
        PelindraCallbacks.ScaleMyView(null);
        check(logHas("View scale ignored: the text holds no number"),
            "a null text is ignored: " + log());
        PelindraRenderer.frames(31);
        float[] after = PelindraProbe.nativeSceneScale();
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
            ((Runnable) c[1]).run();
            List<String[]> boxes = PelindraActivity.messageBoxes();
            check(boxes.size() == before + 1, c[0] + ": one message box, got " + boxes.size());
            if (boxes.size() == before + 1) {
                String[] box = boxes.get(before);
                checkEquals(c[2], box[0], c[0] + ": message box title");
                checkEquals(c[2], box[1], c[0] + ": message box text");
            }
            checkEquals(c[3], PelindraProbe.nativeStoreBool("isAdColonyAdAvailable", !(Boolean) c[3]),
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

    private static void secondInitKeepsTheScene() {
        HostActivity.clearCalls();
        long launches = log().stream().filter(l -> l.startsWith("winsize")).count();
        PelindraRenderer.nativeCreateSurface(PelindraHost.WIDTH, PelindraHost.HEIGHT);
        PelindraRenderer.nativeInit(PelindraHost.WIDTH, PelindraHost.HEIGHT);
        PelindraRenderer.frames(5);
        checkEquals("Level_selection", PelindraProbe.nativeRunningSceneName(),
                "scene after a second initialisation");
        checkEquals(launches, log().stream().filter(l -> l.startsWith("winsize")).count(),
                "no second launch");
        checkEquals(List.of(), HostActivity.calls(), "no scene set-up after a second initialisation");
    }
}
