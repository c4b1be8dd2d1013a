/*
 * Reads frame times from the current Runtime's clock and passes time scale changes to the Runtime.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Runtime.h"

namespace {

const TimeState& Clock() {
    // Stands in when no runtime runs: times and frame count are 0, but timeScale is 1.
    static const TimeState idle;
    const Runtime* rt = Runtime::Current();
    return rt != nullptr ? rt->clock() : idle;
}

} // namespace

float Time::deltaTime() {
    return Clock().deltaTime;
}
float Time::time() {
    // Kept as double in the clock and narrowed only here, so rounding doesn't build up.
    return static_cast<float>(Clock().time);
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
int Time::frameCount() {
    return Clock().frameCount;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock().realtime);
}
float Time::timeScale() {
    return Clock().timeScale;
}

void Time::SetTimeScale(float scale) {
    Runtime::Get().SetTimeScale(scale);
}
