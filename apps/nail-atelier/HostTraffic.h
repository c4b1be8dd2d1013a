#pragma once

#include <memory>
#include <string>

class Host;

// Which host the game runs with: "desktop" (the real one: pictures folder, clipboard, xdg-open,
// notifications, the analytics log), "recording" (calls are recorded and succeed, nothing
// leaves the game) or "none" (every call fails). The window defaults to desktop, headless runs
// to recording, so a script or a test never writes into the user's folders or opens programs
// unless it asks for it.
std::unique_ptr<Host> MakeHost(const std::string& kind, bool window);

// Once a frame, before it runs: the links the game asked to open go to the host, and the host's
// messages are delivered to their scene objects by method name.
void PassHostTraffic();
