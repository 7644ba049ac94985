// Starts a desktop helper program (xdg-open) for the URL and mail sandboxes: found on PATH, run
// through fork/exec with an argument vector (never a shell, so a URL is never parsed as a
// command), detached so the game neither waits for it nor leaves a zombie behind.
#pragma once
#include <string>
#include <vector>

namespace ds {

class ExternalLauncher {
  public:
    // The full path of the executable `program` in the first folder of `searchPath` (a
    // PATH-style list) that has it, or empty. A few stat calls.
    static std::string FindOnPath(const std::string& program, const std::string& searchPath);
    // The PATH of this process ("" when unset).
    static std::string ProcessPath();
    // Runs `argv` (argv[0] a full path) detached; true once the program has started. Waits only
    // for a short-lived intermediate child, never for the program itself.
    static bool Spawn(const std::vector<std::string>& argv);
};

}  // namespace ds
