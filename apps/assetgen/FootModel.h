#pragma once

#include "HandModel.h"

// The right foot standing on y = 0, toes towards -z, big toe towards +x, the leg cut off at
// y = 3.6. One unit is about 6.5 cm. Toe bones "Leg_Toe_<X>01_R" (tap) and "Leg_Toe_<X>02_R"
// (whose child "Mesh" is the nail object); the skin is "Foot02/Mesh".
GeneratedModel BuildFoot();
// Skin texture coordinates of the foot: planar along x (the side view of the tattoo camera).
Vector2 FootSkinUV(Vector3 p);
