#pragma once

#include <string>

// Contact sheets of what the generator made, for a person to look at: every mesh in turntable
// views through the headless GL device (meshes.png), close-ups of the hand at 1280 x 720 from
// the whole-hand and index-finger camera positions and from the side (hand_whole.png,
// hand_index.png, hand_side.png), the hand with every finger joint bent, skinned by a
// SkinnedMeshRenderer (hand_bent.png), the foot
// (foot.png) and every picture scaled into one sheet (sheets.png). Reads the files back from
// the generated folder, so what it shows is what the game loads. False with a reason when no
// GL context can be made.
bool RenderPreview(const std::string& generatedDir, const std::string& shaderDir,
                   const std::string& previewDir, std::string* error);
