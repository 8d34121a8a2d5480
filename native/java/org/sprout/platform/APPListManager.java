package org.sprout.platform;

/** The installed apps of the maker, for the native side; may be called from any thread. */
public final class APPListManager {
    private APPListManager() {}

    /** Package names separated by ",". */
    public static native void setAppList(String packages);
}
