#pragma once

#include "ModelNodes.h"

#include <string>
#include <vector>

// The main menu's preview models: the hand ("Prefabs/Hand/HandPreview") and the foot
// ("Prefabs/Foot/FootPreview") with their skins and polished nails only, no game components,
// so the menu can show and turn them without the design scene's managers.
std::string HandPreviewPrefabXml(const std::vector<ModelNode>& nodes);
// toeNailCentre as for the foot room: the toe nail mesh is moved by -toeNailCentre.
std::string FootPreviewPrefabXml(const std::vector<ModelNode>& nodes, Vector3 toeNailCentre);
