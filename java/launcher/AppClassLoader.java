import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * Runs a main class with its jars in a class loader of their own, as a phone loads an app's
 * classes: the system's class loader (on the class path: this class alone) does not know them,
 * so neither does FindClass on a thread that native code attached to the VM.
 *
 * <p>Usage: AppClassLoader JAR[:JAR...] MAIN_CLASS ARGS...
 */
public final class AppClassLoader {
    private AppClassLoader() {}

    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.err.println("usage: AppClassLoader JAR[:JAR...] MAIN_CLASS ARGS...");
            System.exit(2);
        }
        String[] jars = args[0].split(":");
        URL[] urls = new URL[jars.length];
        for (int i = 0; i < jars.length; ++i) urls[i] = Path.of(jars[i]).toUri().toURL();
        ClassLoader app = new URLClassLoader("app", urls, ClassLoader.getPlatformClassLoader());
        Thread.currentThread().setContextClassLoader(app);
        Method main = Class.forName(args[1], true, app).getMethod("main", String[].class);
        main.invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
    }
}
