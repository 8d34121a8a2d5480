package org.sprout.platform;

/** Interstitial notices for the native side; may be called from any thread. */
public final class ADInterstialManager {
    private ADInterstialManager() {}

    public static native void onInterstitialSuccess();

    public static native void onInterstitialCloseComplete();
}
