#pragma once

namespace sprout {

// Drawing-surface attributes the application asks the host for.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The application the host drives. Exactly one exists at a time: constructing one makes it the
// current application.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Called before the surface is made; the default keeps the attributes above.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    // The host stops the frame loop before (restarts it after) these.
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setSurfaceAttributes(const SurfaceAttributes& attrs);
    static const SurfaceAttributes& getSurfaceAttributes();

    // The application-init hook: the host calls runInitHook() once at start; the game's hook
    // creates its application object.
    using InitHook = void (*)();
    static void setInitHook(InitHook hook);
    static bool runInitHook();
};

}  // namespace sprout
