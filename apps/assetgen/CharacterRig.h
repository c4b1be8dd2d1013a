#pragma once

#include "AssetWriter.h"

// Writes the story figures "Me" and "Pell": per figure one picture with every part, the
// skinned part meshes, the material, the idle, talk and pocket clips, the animator controller
// and the prefab "Prefabs/Character/<name>".
void WriteCharacters(AssetWriter& out);
