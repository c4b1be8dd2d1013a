/*
 * Steps a runtime with one empty scene for the requested number of frames, starting a new raw
 * input frame through the hook, then prints the frame count and game time.
 */
#include "HeadlessPlayer.h"

#include "platform/input/RawInput.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"

#include <ostream>

int HeadlessPlayer::Run(std::ostream& out) {
    Runtime runtime;
    runtime.SetFixedDeltaTime(options_.fixedDeltaTime);
    runtime.CreateScene("Empty", 0);
    runtime.SetInputHook([] { RawInput::NewFrame(); });

    for (int frame = 0; frame < options_.frames; ++frame) {
        runtime.Step();
    }
    out << "Ran " << Time::frameCount() << " frames (" << Time::time()
        << " s of game time) on an empty scene.\n";
    return 0;
}
