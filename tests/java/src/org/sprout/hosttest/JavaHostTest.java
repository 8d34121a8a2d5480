package org.sprout.hosttest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.sprout.platform.ADBannerManager;
import org.sprout.platform.APPListManager;
import org.sprout.platform.PlatformHelper;
import org.sprout.platform.SproutNative;

/**
 * Loads libnursery.so as a phone app would, runs the game from the Java side (frames, touches,
 * the back key, pause and resume) and checks the calls it makes into Java and the effect of each
 * native callback, from this thread and from others.
 *
 * Arguments: path of libnursery.so, path of the probe library, the asset folder.
 */
public final class JavaHostTest {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private static int checks = 0;
    private static int failures = 0;

    private JavaHostTest() {}

    private static void check(boolean ok, String what) {
        checks++;
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    private static void checkEqual(Object expected, Object seen, String what) {
        check(expected == null ? seen == null : expected.equals(seen),
                what + ": expected <" + expected + "> saw <" + seen + ">");
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) SproutNative.nativeFrame(1f / 60f);
    }

    private static void seconds(double s) {
        frames((int) Math.round(s * 60));
    }

    private static void tap(String path) {
        String node = Probe.node(path);
        check(node.startsWith("shown "), "node " + path + " is shown (" + node + ")");
        if (!node.startsWith("shown ")) return;
        String[] parts = node.split(" ");
        float x = Float.parseFloat(parts[1]);
        float yFromTop = HEIGHT - Float.parseFloat(parts[2]);
        SproutNative.nativeTouch(SproutNative.TOUCH_DOWN, 0, x, yFromTop);
        SproutNative.nativeTouch(SproutNative.TOUCH_UP, 0, x, yFromTop);
    }

    private static void onOtherThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "ad-network");
        t.start();
        t.join();
    }

    public static void main(String[] args) throws Exception {
        String library = args[0];
        String probe = args[1];
        String assets = args[2];
        Path data = Files.createTempDirectory("nursery-java-host");

        PlatformHelper.answer("getLanguage", "2");
        PlatformHelper.answer("getBannerHeight", "50");
        System.load(library);
        System.load(probe);
        check(PlatformHelper.calls().isEmpty(), "loading the library calls nothing in Java");

        // A callback before the game exists is kept and takes effect once it runs.
        APPListManager.setAppList("com.maker.a,com.maker.b");
        check(SproutNative.nativeCreate(WIDTH, HEIGHT, 0f, data.toString(), assets), "create");
        check(!SproutNative.nativeCreate(WIDTH, HEIGHT, 0f, data.toString(), assets),
                "a second create is refused");
        frames(30);
        checkEqual("com.maker.a,com.maker.b", Probe.appList(), "app list sent before launch");

        // First launch: the banner height and the language are asked, no splash before consent.
        check(PlatformHelper.count("getBannerHeight") >= 1, "getBannerHeight at launch");
        checkEqual(1, PlatformHelper.count("getLanguage"), "getLanguage on the first launch");
        checkEqual(0, PlatformHelper.count("showSplash"), "no splash before consent");
        checkEqual(0, Probe.screen(), "no screen before consent");

        tap("di/agree");
        frames(20);
        checkEqual(1, PlatformHelper.count("showSplash"), "splash after agreeing");
        checkEqual(1, PlatformHelper.count("onAllInit"), "onAllInit with the logo screen");
        checkEqual(1, Probe.screen(), "logo screen");
        seconds(3.5);
        checkEqual(2, Probe.screen(), "home screen");
        tap("start");
        seconds(4.0);
        checkEqual(3, Probe.screen(), "map screen");

        PlatformHelper.forget();
        tap("level#2");
        seconds(2.0);
        checkEqual(5, Probe.screen(), "bath screen from the map");
        check(PlatformHelper.count("hideBanner") >= 1, "the change hides the banner");
        checkEqual(1, PlatformHelper.count("showBanner"), "the bath asks for the banner");
        checkEqual(1, PlatformHelper.count("showInterstitial"), "the bath asks for an interstitial");
        checkEqual(0f, Probe.mainLayerY(), "not lifted before a banner has loaded");

        // Callbacks from another thread are handed to the drawing thread.
        onOtherThread(ADBannerManager::onBannerSuccess);
        checkEqual(0f, Probe.mainLayerY(), "nothing happens on the calling thread");
        frames(1);
        checkEqual(65f, Probe.mainLayerY(), "banner loaded: lifted by the height + 15");
        onOtherThread(ADBannerManager::onBannerClose);
        frames(1);
        checkEqual(0f, Probe.mainLayerY(), "banner closed: back down");

        // Text outside ASCII and outside the Basic Multilingual Plane, both ways.
        String apps = "com.maker.caf\u00e9,\u4e2d\u6587,music\uD834\uDD1E";
        onOtherThread(() -> APPListManager.setAppList(apps));
        frames(1);
        checkEqual(apps, Probe.appList(), "non-ASCII app list from Java");
        String picture = "/sdcard/\u76f8\u518c/\uD83D\uDCF7";
        PlatformHelper.answer("getSDPictures", picture);
        checkEqual(picture, Probe.callString("getSDPictures"), "non-ASCII answer from Java");
        String link = "market://details?id=caf\u00e9\uD83C\uDF88";
        check(Probe.callVoid("onApp", link), "onApp found");
        List<PlatformHelper.Call> calls = PlatformHelper.calls();
        checkEqual(link, calls.get(calls.size() - 1).argument, "non-ASCII argument to Java");

        // Null and broken strings from Java: an empty value and a log line.
        APPListManager.setAppList(null);
        frames(1);
        checkEqual("", Probe.appList(), "a null list clears the list");
        check(Probe.logged("null string"), "a null string is logged");
        APPListManager.setAppList("a,b");
        frames(1);
        APPListManager.setAppList("broken\uD800");
        frames(1);
        checkEqual("", Probe.appList(), "an unpaired surrogate gives an empty list");
        check(Probe.logged("not valid UTF-16"), "an unpaired surrogate is logged");
        PlatformHelper.answer("getSDPictures", "\uDC00");
        checkEqual("", Probe.callString("getSDPictures"), "a broken answer reads as empty");

        // Missing methods and signatures are skipped; an exception in Java is survived.
        check(!Probe.callVoid("noSuchMethod", null), "a missing method is skipped");
        checkEqual(null, Probe.callString("showBanner"), "a wrong signature is skipped");
        PlatformHelper.throwFrom("onCommon");
        check(Probe.callVoid("onCommon", null), "a throwing method was found");
        check(Probe.logged("onCommon threw"), "its exception is logged and cleared");
        PlatformHelper.throwFrom("");

        // Thousands of calls inside one native call keep no local reference.
        checkEqual(5000, Probe.repeat("getLanguage", null, 5000), "5000 string calls");
        checkEqual(5000, Probe.repeat("onApp", "market://details?id=x", 5000), "5000 calls");
        frames(600);

        // Every call into Java came on the thread that runs the frames.
        Thread main = Thread.currentThread();
        for (PlatformHelper.Call c : PlatformHelper.calls())
            check(c.thread == main, c + " on the drawing thread");

        // Back key and pause / resume.
        SproutNative.nativeBack();
        frames(10);
        SproutNative.nativePause();
        long before = Probe.frames();
        frames(10);
        checkEqual(before, Probe.frames(), "no frames while paused");
        SproutNative.nativeResume();
        frames(10);
        checkEqual(before + 10, Probe.frames(), "frames again after resume");
        checkEqual(5, Probe.screen(), "same screen after resume");

        // After destroy, callbacks and calls are ignored.
        SproutNative.nativeDestroy();
        onOtherThread(ADBannerManager::onBannerSuccess);
        APPListManager.setAppList("late");
        frames(5);
        SproutNative.nativeTouch(SproutNative.TOUCH_DOWN, 0, 10f, 10f);
        check(Probe.logged("after the engine was destroyed"), "a late callback is ignored");

        System.out.println("JavaHostTest: " + (checks - failures) + " of " + checks + " checks passed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
