import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.file.Path;
import java.util.Collections;
import java.util.HashSet;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;

/**
 * Writes the Java platform's API of one release (what javac --release N compiles against) as a
 * jar of class files a shrinker reads as its library: the JDK's own lib/ct.sym holds each
 * release's signatures, stamped with the running JDK's class-file version, which is set back
 * to the release's own (55 for Java 11) so that an older shrinker (ProGuard 6.2.2 reads up to
 * Java 13) takes them. Run as a source file: java ReleaseApiJar.java RELEASE OUT_JAR
 */
public final class ReleaseApiJar {
    private ReleaseApiJar() {}

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: java ReleaseApiJar.java RELEASE OUT_JAR");
            System.exit(2);
        }
        int release = Integer.parseInt(args[0]);
        // ct.sym names the releases a file belongs to by one character each: 7..9, then A for 10.
        char mark = Character.toUpperCase(Character.forDigit(release, 36));
        int classVersion = 44 + release;
        Path ctSym = Path.of(System.getProperty("java.home"), "lib", "ct.sym");
        Set<String> written = new HashSet<>();
        try (ZipFile sym = new ZipFile(ctSym.toFile());
                ZipOutputStream out = new ZipOutputStream(new FileOutputStream(args[1]))) {
            for (ZipEntry entry : Collections.list(sym.entries())) {
                // RELEASES/MODULE/PACKAGE/CLASS.sig
                String[] parts = entry.getName().split("/", 3);
                if (parts.length < 3 || !parts[2].endsWith(".sig") || parts[0].indexOf(mark) < 0)
                    continue;
                String name = parts[2].substring(0, parts[2].length() - 4) + ".class";
                if (name.equals("module-info.class") || !written.add(name)) continue;
                byte[] bytes = sym.getInputStream(entry).readAllBytes();
                bytes[6] = (byte) (classVersion >> 8);
                bytes[7] = (byte) classVersion;
                out.putNextEntry(new ZipEntry(name));
                out.write(bytes);
                out.closeEntry();
            }
        }
        if (written.isEmpty()) {
            System.err.println(ctSym + " holds no API of Java " + release);
            System.exit(1);
        }
    }
}
