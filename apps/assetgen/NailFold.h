#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Where a nail shell lies on its finger or toe: its object's origin (the middle of the cuticle),
// rotation and uniform scale (the bed's width), in the model's space.
struct NailBed {
    Vector3 origin;
    Quaternion rotation = Quaternion::identity();
    float width = 1;
};

// How far the skin swells out (model units) at p into the cuticle fold that holds a nail's base,
// on the nail's side of the finger only. Subtracted from the finger's distance, so the plate's
// base, which dives into the skin, disappears under a soft lip instead of showing a step.
float NailFoldLift(const NailBed& bed, Vector3 p);

// The finger's distance with the skin kept just under the shell's underside from a little past
// the cuticle on, so the bed follows the plate's curves and never shows through it.
float NailBedClip(const NailBed& bed, Vector3 p, float distance);
