// Application: the game's one application object, started by the host and told of the background.
#pragma once

namespace engine {

// The game's application object: the host starts it with run() once the window exists and
// tells it when the app goes to the background and comes back. There is one at a time.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one that exists, or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Runs the launch step; its result.
    int run();
};

}  // namespace engine
