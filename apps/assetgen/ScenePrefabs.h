#pragma once

#include "ModelNodes.h"

#include "platform/math/Bounds.h"

#include <string>
#include <vector>

class AssetWriter;

// Physics layers of the design scene's models.
namespace PrefabLayers {
constexpr int kNokatMaska = 8;          // the selected nail's painting surfaces
constexpr int kNailSurface = 9;         // sticker and rhinestone snap
constexpr int kDecorationPick = 10;     // picking a placed sticker or rhinestone
constexpr int kFingerTap = 12;          // choosing a finger or toe
constexpr int kNokatMaskaDisabled = 13; // the other nails' painting surfaces
constexpr int kModelRotate = 15;        // dragging the model round
constexpr int kRingSlot = 16;           // ring slots
} // namespace PrefabLayers

// The hand as the prefab "Prefabs/Hand/3DHand": the model's nodes with the design scene's
// components, colliders, nail objects and ring slots. skinBounds is the skin mesh's box.
std::string HandPrefabXml(const std::vector<ModelNode>& nodes, const Bounds& skinBounds);
// The foot room as the prefab "Prefabs/Foot/RoomFoot", with its camera rig. The toe nails use
// "Models/Foot/ToeNail", the foot's nail shape moved by -toeNailCentre (in nail space).
std::string FootPrefabXml(const std::vector<ModelNode>& nodes, const Bounds& skinBounds,
                          Vector3 toeNailCentre);
// The mesh libraries the game takes meshes from by name: "All Polishes2", "PolishCaps"
// (poklopac_1 ... _11), "RhinestonesMesh", "RingsMesh" and "HolderNoktiMesh".
void WriteLibraryPrefabs(AssetWriter& out);

// Where the foot room's camera rig starts (the whole-foot view) and where it looks.
Vector3 FootCameraStart();
