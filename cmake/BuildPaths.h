#pragma once

// The source tree's assets folder and the build's generated one, for the game, the tests and the
// benchmarks (NA_ASSET_DIR and NA_GENERATED_DIR name these). They are defined in one small file
// of the build folder, so no other object depends on where the checkout lies and a compiler
// cache serves every checkout alike.
extern const char* const kNaBuildAssetDir;
extern const char* const kNaBuildGeneratedDir;
