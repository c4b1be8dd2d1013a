#pragma once

// The frame clock the runtime advances once per frame.
struct TimeState {
    double time = 0.0;         // scaled seconds since start, at the beginning of this frame
    double unscaledTime = 0.0; // the same without the time scale
    double realtime = 0.0;     // seconds fed to the loop, before clamping
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0; // frames begun; 0 before the first
};

// Frame time of the current runtime (zeros when none runs).
class Time {
public:
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static int frameCount();
    // Headless runs count the fixed steps, so this is deterministic there.
    static float realtimeSinceStartup();
    static float timeScale();
    // 0 freezes scaled time; negative values are refused with an error.
    static void SetTimeScale(float scale);
};
