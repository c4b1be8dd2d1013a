#pragma once

#include "AssetWriter.h"

#include <string>
#include <vector>

// The 2D art: skin textures, templates, the sticker atlas, pattern, stencil and tattoo
// sheets, brushes, backgrounds, the watermark, flags and pose thumbnails. Paths are under
// Resources/ and named in docs/ARCHITECTURE.md ("Generated assets").
void WriteSkinTextures(AssetWriter& out);
void WriteTemplates(AssetWriter& out);
void WriteStickerAtlas(AssetWriter& out);
void WritePatternSheets(AssetWriter& out);
void WriteTestPatterns(AssetWriter& out);
void WriteStencils(AssetWriter& out);
void WriteTattoos(AssetWriter& out);
void WriteBrushes(AssetWriter& out);
void WriteBackgrounds(AssetWriter& out);
void WriteWatermark(AssetWriter& out);
void WriteFlags(AssetWriter& out);
void WritePoseThumbnails(AssetWriter& out);

// The language codes that get a flag, in the game's order.
const std::vector<std::string>& FlagCodes();
// The stencil sprite names (their catalogue ids).
std::vector<std::string> StencilIds();
