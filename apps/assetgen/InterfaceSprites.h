#pragma once

#include "AssetWriter.h"

// The interface's shapes, white so an image's colour tints them (Resources/Texture/UI/...):
//   Panel18   rounded rectangle, radius 18, with a soft shadow; 92 px, nine-slice border 46
//             (the visible edge is 22 px inside the picture: 16 px blur plus 4 px drop)
//   Round12   rounded rectangle, radius 12, no shadow; 48 px, border 20 (cards, tracks, pills)
//   Circle    disc with a soft shadow; 128 px, the disc 96 px across in the middle
//   Dot       plain disc, 64 px (brush dots, slider handles, colour swatches)
//   Ring      circle outline, 128 px, 6 px wide (the selection mark)
//   BrokenImage  a cracked picture frame, 128 px (a saved design that cannot be read)
void WriteInterfaceSprites(AssetWriter& out);
