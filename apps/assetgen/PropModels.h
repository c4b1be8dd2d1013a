#pragma once

#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

// Bottles, caps, rhinestones, rings and the background sphere.
//
// Bottles stand on y = 0, neck up. Every brand's neck has the same radius and ends at the same
// height, kBottleNeckTop, so a bottle keeps its cap where it is when its glass and polish are
// swapped for another brand's. A cap's origin is the neck top it sits on: a bottle group places
// its cap at (0, kBottleNeckTop, 0), and the cap's skirt reaches kCapSkirt down over the neck.
// Stones lie with the table
// towards -z (out of the nail) and a girdle 1 unit across. Rings wrap +y (the finger) with an
// inner radius of 1, the setting on the -z side (the back of the finger).
inline constexpr float kBottleNeckTop = 1.60f;
inline constexpr float kBottleNeckRadius = 0.17f;
inline constexpr float kCapSkirt = 0.08f;

struct BottleShape {
    std::string key;    // catalogue key, "Amberlyn"
    std::string glass;  // mesh name, "AmberlynStaklo"
    std::string polish; // "AmberlynLak"
};

const std::vector<BottleShape>& BottleShapes();
// index into BottleShapes(); the last two keys share one pair of meshes.
std::shared_ptr<Mesh> BuildBottleGlass(int shape);
std::shared_ptr<Mesh> BuildBottlePolish(int shape);
std::shared_ptr<Mesh> BuildCap(int number); // 1..11

const std::vector<std::string>& RhinestoneNames();
std::shared_ptr<Mesh> BuildRhinestone(int cut);

const std::vector<std::string>& RingNames();
// Sub-meshes: 0 the band, 1 the head holding the stone, 2 the accents.
std::shared_ptr<Mesh> BuildRing(int style);

// An inward-facing sphere of radius 50 with equirectangular uvs.
std::shared_ptr<Mesh> BuildWorldSphere();
