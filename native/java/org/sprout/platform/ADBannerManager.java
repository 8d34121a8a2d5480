package org.sprout.platform;

/** Banner notices for the native side; may be called from any thread. */
public final class ADBannerManager {
    private ADBannerManager() {}

    /** A banner advertisement has loaded. */
    public static native void onBannerSuccess();

    /** The player closed the banner. */
    public static native void onBannerClose();
}
