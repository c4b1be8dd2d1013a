#pragma once

#include "MeshBuilder.h"
#include "ModelNodes.h"

#include <memory>
#include <vector>

// The adult right hand, back of the hand towards -z (the editor camera looks along +z), fingers
// up (+y), thumb towards -x. One unit is about 3.5 cm. Skin is one smooth mesh; the joints are
// named nodes ("<Finger>Finger1_R" .. "3_R" for the phalanges), the nail objects sit on the
// distal phalanges and the ring slots on the proximal ones. The skin is bound to "Wrist_R",
// "Palm_R" and the fifteen phalanges (bind poses in the space of the node "femaleHand"), so
// turning a joint bends it.
struct GeneratedModel {
    std::shared_ptr<Mesh> skin;
    std::vector<ModelNode> nodes;
};

GeneratedModel BuildHand();

// A skin crease across a finger joint, in skin texture coordinates.
struct SkinCrease {
    Vector2 from;
    Vector2 to;
};
std::vector<SkinCrease> HandSkinCreases();
// Skin texture coordinates of the hand: planar along z, see the generated-assets notes.
Vector2 HandSkinUV(Vector3 p);
