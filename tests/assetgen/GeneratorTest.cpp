/*
 * Runs the asset generator twice into separate temporary folders and compares the results, then
 * checks the list from the build's own generation for names the game needs. The first test
 * compares file lists before contents, with a hash standing in for each file's bytes.
 */
#include "Generator.h"

#include "platform/io/File.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

// Depends on byte order as well as byte values. The unsigned multiplication wraps modulo 2^64 by
// definition, so the result is the same on every platform.
std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (auto b : bytes) {
        h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

std::map<std::string, std::uint64_t> HashAll(const TempDir& dir,
                                             const std::vector<std::string>& files) {
    std::map<std::string, std::uint64_t> hashes;
    for (const auto& f : files) {
        const auto bytes = File::ReadAllBytes((dir / f).string());
        EXPECT_TRUE(bytes.has_value()) << f;
        // An unreadable file is stored as 0 so that the remaining files are still hashed; the
        // expectation above has already failed the test by then.
        hashes[f] = bytes ? Fnv1a(*bytes) : 0;
    }
    return hashes;
}

} // namespace

TEST(GeneratorTest, GeneratingTwiceGivesIdenticalBytes) {
    TempDir first, second;
    const auto filesA = GenerateAssets(first.Path().string());
    const auto filesB = GenerateAssets(second.Path().string());
    // Has to stop the test on a mismatch: the loop below looks up the first run's names in the
    // second run's map, and at() throws on a name that is absent. The order of the lists must
    // agree too.
    ASSERT_EQ(filesA, filesB);
    const auto a = HashAll(first, filesA);
    const auto b = HashAll(second, filesB);
    for (const auto& [file, hash] : a) {
        EXPECT_EQ(hash, b.at(file)) << file << " differs between runs";
    }
}

TEST(GeneratorTest, ListsEveryNamedAssetTheGameLoads) {
    // The build's own generation, so this checks what the game will find.
    const auto list = File::ReadAllText(std::string(NA_GENERATED_DIR) + "/assets.list");
    ASSERT_TRUE(list.has_value());
    const char* required[] = {
        "Resources/Texture/Model/FemaleHand_diffuse.png",
        "Resources/Texture/Model/Foot01DiffuseMap.png",
        "Resources/Texture/back_Default.png",
        "Resources/Texture/back_Svetalca.png",
        "Resources/Texture/back_Towel.png",
        "Resources/Texture/back_WhiteSatin.png",
        "Resources/Texture/Pattern.png",
        "Resources/Texture/Pattern.sprites.xml",
        "Resources/Texture/PatrenThumb.sprites.xml",
        "Resources/Texture/PatternStencil.sprites.xml",
        "Resources/Models/Nails/New1.mesh",
        "Resources/Models/Nails/New11.mesh",
        "Resources/Models/Bottles/LStaklo.mesh",
        "Resources/Models/Caps/poklopac_11.mesh",
        "Resources/Models/Hand/femaleHand.nodes.xml",
        "Resources/Models/Foot/RoomFoot.nodes.xml",
        "Resources/Audio/Sfx/Click.wav",
        "Resources/Audio/Music/DesignLoop.wav",
        "StreamingAssets/Save/Textures/TexCrtanje1_0.png",
        "StreamingAssets/Save/Textures/TexMaskaSljokice5_1.png",
        "StreamingAssets/Save/XML/SakaSave0.xml",
        "StreamingAssets/Save/XML/SakaSave1.xml",
        "StreamingAssets/thumbScreenShoot0.png",
        "StreamingAssets/thumbScreenShoot1.png",
    };
    for (const char* f : required) {
        // The newline ties the match to the end of an entry, so a longer name that merely begins
        // with the required one does not count. The last entry in the list therefore needs its
        // newline as well.
        EXPECT_NE(list->find(std::string(f) + "\n"), std::string::npos) << f;
    }
}
