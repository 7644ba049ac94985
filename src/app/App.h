// The game's entry: parses flags, picks a backend, registers the scenes and runs the loop.
#pragma once
#include <memory>
#include <string>

#include "app/Flags.h"

namespace ds {
class Backend;
class Engine;
class Renderer;
}  // namespace ds

namespace ds::app {

class ScriptDriver;
class Bot;

// One running game: engine, backend, renderer, and the optional script driver or bot. The C++
// test harness makes one headless App and steps it frame by frame.
class App {
public:
    App();
    ~App();
    // Sets everything up and loads the first scene. False with one line in `error` when the
    // machine or the packaged assets are not usable (missing atlas, font, sound...).
    bool Init(const Flags& flags, std::string* error);
    // One frame: events, script, engine step, render when something changed, end of frame.
    // Returns false once the game should end.
    bool Frame();
    // Runs frames until quit; writes the --screenshot; returns the process exit code.
    int Run();
    // Renders now and writes the screen to a PNG.
    bool WriteScreenshot(const std::string& file, std::string* error);
    ScriptDriver& driver() { return *driver_; }
    Engine& engine() { return *engine_; }
    int exitCode() const { return exitCode_; }

private:
    void Render(bool force);
    Flags flags_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ScriptDriver> driver_;
    std::unique_ptr<Bot> bot_;
    int exitCode_ = 0;
    bool sdlUp_ = false;
    bool quitting_ = false;
    bool nowSet_ = false;  // --now moved the game's clock
};

// Registers every scene of the game in the scene table (index and name).
void RegisterScenes(class ds::Engine& engine);

int Main(int argc, char** argv);

}  // namespace ds::app
