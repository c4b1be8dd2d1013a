#pragma once

#include "AssetWriter.h"

// The two designs that come with the game, read from the read-only asset folder
// (StreamingAssets/): "0", a hand with a soft pink french manicure, a glitter accent nail and
// small hearts, and "1", a foot with a rose-to-burgundy ombre, gold glitter tips and gold
// dots. For each: the ten nail textures "Save/Textures/TexCrtanje<k>_<d>.png" (512 x 512) and
// "Save/Textures/TexMaskaSljokice<k>_<d>.png" (256 x 256), the design file
// "Save/XML/SakaSave<d>.xml" and the gallery thumbnail "thumbScreenShoot<d>.png" (320 x 180).
void WriteBuiltinDesigns(AssetWriter& out);
