package org.sprout.hosttest;

/** Native reads of the running game, from the probe library (see probe/Probe.cpp). */
final class Probe {
    private Probe() {}

    /** "" when the path finds no node, else "shown X Y" or "hidden X Y" (world centre, y up). */
    static native String node(String path);

    static native float mainLayerY();

    static native String appList();

    static native int screen();

    static native long frames();

    /** A bridge call of a void method (no argument when argument is null); false when missing. */
    static native boolean callVoid(String method, String argument);

    /** A bridge call of a string method; null when missing. */
    static native String callString(String method);

    /** count bridge calls inside one native call; the number that found their method. */
    static native int repeat(String method, String argument, int count);

    static native boolean logged(String fragment);
}
