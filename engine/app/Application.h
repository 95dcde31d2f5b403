#pragma once
// The game's start-up handler, which the shells call at the life-cycle moments.

namespace engine {

struct ContextAttributes;

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    // Before the view exists: the drawing surface the game wants.
    virtual void initContextAttributes(ContextAttributes& attributes) { (void)attributes; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
