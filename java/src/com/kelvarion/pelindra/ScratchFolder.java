package com.kelvarion.pelindra;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * A folder of the run's own in the temporary directory (TMPDIR, as every other program of the
 * project honours it; the JVM's own otherwise), removed with all it holds when the JVM ends.
 */
public final class ScratchFolder {
    private ScratchFolder() {}

    public static Path create(String prefix) throws IOException {
        Path dir = Files.createTempDirectory(temporaryDirectory(), prefix);
        Runtime.getRuntime().addShutdownHook(new Thread(() -> removeAll(dir)));
        return dir;
    }

    private static Path temporaryDirectory() {
        String tmpdir = System.getenv("TMPDIR");
        return Path.of(tmpdir != null && !tmpdir.isEmpty() ? tmpdir : System.getProperty("java.io.tmpdir"));
    }

    /** Removes the folder and everything in it; what cannot be removed stays. */
    static void removeAll(Path dir) {
        try (Stream<Path> paths = Files.walk(dir)) {
            paths.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        } catch (IOException e) {
            System.err.println("cannot remove " + dir + ": " + e);
        }
    }
}
