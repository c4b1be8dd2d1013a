#pragma once

#include <string>

class GlDevice;
class Loader;

// The views a player sees, each at 1280 x 720 in the studio sphere under the salon light, into
// previewDir/views/: the whole hand, each finger straight at its nail, the whole foot, each toe,
// the hand in each of the four skin tints, and both built-in designs on their model; plus
// contact.png with all of them side by side.
void RenderViewSheets(GlDevice& device, const Loader& load, const std::string& previewDir);
