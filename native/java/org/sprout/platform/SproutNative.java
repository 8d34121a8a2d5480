package org.sprout.platform;

/**
 * The engine's entry points, as an activity calls them on its drawing thread: create once with
 * the window size in points and the data and asset folders, one frame per display refresh with
 * the seconds that passed, touches (x right, y down from the top, in points), the back key,
 * pause and resume with the activity, destroy at the end.
 */
public final class SproutNative {
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;

    private SproutNative() {}

    public static native boolean nativeCreate(
            int width, int height, float safeLeft, String dataDir, String assetDir);

    public static native void nativeFrame(float seconds);

    public static native void nativeTouch(int phase, int id, float x, float y);

    public static native void nativeBack();

    public static native void nativePause();

    public static native void nativeResume();

    public static native void nativeDestroy();
}
