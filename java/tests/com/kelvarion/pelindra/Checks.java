package com.kelvarion.pelindra;

/** The JVM tests' checks: each failure is printed, and the tally decides the exit status. */
final class Checks {
    private static int passed;
    private static int failed;

    private Checks() {}

    static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    static void checkEquals(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
                what + ": expected " + expected + ", got " + actual);
    }

    static void checkNear(float expected, float actual, String what) {
        check(Math.abs(expected - actual) < 1e-4f, what + ": expected " + expected + ", got " + actual);
    }

    /** Prints the tally and ends the process: 0 when nothing failed. */
    static void finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
