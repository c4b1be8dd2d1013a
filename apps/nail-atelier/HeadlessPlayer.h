#pragma once

#include <iosfwd>

// Runs the frame loop without a window, with the fixed time step, for a given number of frames.
// The scenes, the renderer and scenario scripts plug into this as they are built.
struct HeadlessOptions {
    int frames = 300;
    float fixedDeltaTime = 1.0f / 60.0f;
};

class HeadlessPlayer {
public:
    explicit HeadlessPlayer(HeadlessOptions options) : options_(options) {}

    // Returns the process exit code; progress and the summary go to out.
    int Run(std::ostream& out);

private:
    HeadlessOptions options_;
};
