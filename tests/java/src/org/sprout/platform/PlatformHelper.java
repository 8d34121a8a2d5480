package org.sprout.platform;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The test's Java side: every static method the native game calls, with exactly its signature.
 * Each call is recorded (method, argument, thread); string methods answer from a table.
 */
public final class PlatformHelper {
    /** One recorded call. */
    public static final class Call {
        public final String method;
        public final String argument;
        public final Thread thread;

        Call(String method, String argument) {
            this.method = method;
            this.argument = argument;
            this.thread = Thread.currentThread();
        }

        @Override
        public String toString() {
            return argument == null ? method : method + "(" + argument + ")";
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static String throwing = "";

    private PlatformHelper() {}

    public static synchronized void answer(String method, String text) {
        answers.put(method, text);
    }

    /** The named void method throws when called (the native side must survive it). */
    public static synchronized void throwFrom(String method) {
        throwing = method;
    }

    public static synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized int count(String method) {
        int n = 0;
        for (Call c : calls) if (c.method.equals(method)) n++;
        return n;
    }

    public static synchronized void forget() {
        calls.clear();
    }

    private static synchronized void record(String method, String argument) {
        calls.add(new Call(method, argument));
        if (method.equals(throwing)) throw new IllegalStateException(method + " fails on purpose");
    }

    private static synchronized String reply(String method) {
        calls.add(new Call(method, null));
        return answers.getOrDefault(method, "");
    }

    // ---- "()V" ----
    public static void showBanner() { record("showBanner", null); }
    public static void hideBanner() { record("hideBanner", null); }
    public static void showInterstitial() { record("showInterstitial", null); }
    public static void showSplash() { record("showSplash", null); }
    public static void onAllInit() { record("onAllInit", null); }
    public static void onExit() { record("onExit", null); }
    public static void showCommon() { record("showCommon", null); }
    public static void onCommon() { record("onCommon", null); }
    public static void savePrintScreen() { record("savePrintScreen", null); }
    public static void sendEmailPrintScreen() { record("sendEmailPrintScreen", null); }

    // ---- "()Ljava/lang/String;" ----
    public static String getBannerHeight() { return reply("getBannerHeight"); }
    public static String getLanguage() { return reply("getLanguage"); }
    public static String getSDPictures() { return reply("getSDPictures"); }

    // ---- "(Ljava/lang/String;)V" ----
    public static void onApp(String link) { record("onApp", link); }
    public static void onDownApp(String link) { record("onDownApp", link); }
}
