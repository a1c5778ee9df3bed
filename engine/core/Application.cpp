// Application: keeping the one instance, and run() launching the game.
#include "engine/core/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) log("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

int Application::run() {
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace engine
