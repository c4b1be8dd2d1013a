// The built-in designs "0" and "1" as the build generates them, read back by the game's own
// readers, and the first start that offers them in the gallery.

#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/storage/Parser.h"
#include "game/storage/SaveDate.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/PngCodec.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Serves both as the place the tests read files from directly and as the read-only folder handed
// to the application in the first start tests.
const std::string kDesigns = std::string(NA_GENERATED_DIR) + "/StreamingAssets";

// What each design file says and which nail mesh its textures are laid out for.
struct DesignCase {
    // The suffix in the design's file names, and also the number the gallery lists it under.
    std::string name;
    std::int32_t skin;
    std::string shape; // as written; a foot design has none
    bool hand;
    // Kept apart from shape because the foot design names no nail mesh, yet its textures still
    // need one to be sampled against.
    std::string textureShape;
};

// Listed in the order the gallery is expected to show them, since the first start test compares by
// position.
const std::vector<DesignCase>& Designs() {
    static const std::vector<DesignCase> designs = {
        {"0", 0, "New2", true, "New2"},
        {"1", 2, "", false, "New11"},
    };
    return designs;
}

// Nails count from 1 to 5, thumb or big toe first: design "0" and nail 3 give TexCrtanje3_0.png.
std::string Painting(const std::string& design, int nail) {
    return kDesigns + "/Save/Textures/TexCrtanje" + std::to_string(nail) + "_" + design + ".png";
}

std::string Glitter(const std::string& design, int nail) {
    return kDesigns + "/Save/Textures/TexMaskaSljokice" + std::to_string(nail) + "_" + design +
           ".png";
}

// A file that cannot be read gives an empty vector, so a test that indexes into the bytes has to
// check the size first.
std::vector<std::uint8_t> Bytes(const std::string& path) {
    return File::ReadAllBytes(path).value_or(std::vector<std::uint8_t>{});
}

// A picture that cannot be read or decoded comes back as a default image instead of an error. The
// size checks in the tests are what turn that into a failure.
PngImage Picture(const std::string& path) {
    return DecodePng(Bytes(path)).value_or(PngImage{});
}

Color32 At(const PngImage& image, Vector2 uv) {
    // Truncates to a texel and clamps, because uv 1.0 on a 512 wide picture would give 512, one
    // past the last column. Row 0 is taken as uv y 0, with no flip.
    const int x = std::clamp(static_cast<int>(uv.x * image.width), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * image.height), 0, image.height - 1);
    return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

// The result runs from 0 for fully clear to 1 for opaque. A picture with no pixels gives 0 / 0, a
// NaN that fails each comparison made with it below.
float MeanAlpha(const PngImage& image) {
    double sum = 0;
    for (const Color32& p : image.pixels) {
        sum += p.a;
    }
    return static_cast<float>(sum / (255.0 * static_cast<double>(image.pixels.size())));
}

// The uv of the nail shape's cuticle centre (lowest point along the nail) and of its free
// edge (highest), and every vertex uv.
struct NailUv {
    Vector2 cuticle, freeEdge;
    std::vector<Vector2> all;
};

NailUv UvOf(const std::string& shape) {
    const std::unique_ptr<Mesh> mesh = DecodeMesh(
        Bytes(std::string(NA_GENERATED_DIR) + "/Resources/Models/Nails/" + shape + ".mesh"));
    NailUv uv;
    // Records the failure here and returns empty uvs, so the caller goes on without a mesh to
    // dereference.
    if (!mesh) {
        ADD_FAILURE() << "no mesh for " << shape;
        return uv;
    }
    std::size_t low = 0, high = 0;
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        // The comparison is strict, so among vertices of equal height the first one wins. Both
        // searches start at vertex 0 and need a mesh with at least one vertex.
        low = mesh->vertices()[i].y < mesh->vertices()[low].y ? i : low;
        high = mesh->vertices()[i].y > mesh->vertices()[high].y ? i : high;
    }
    uv.cuticle = mesh->uv()[low];
    // Just inside the free edge, so the sample lies on the tip's colour.
    uv.freeEdge = mesh->uv()[high] - Vector2(0, 0.02f);
    uv.all = mesh->uv();
    return uv;
}

TEST(BuiltinDesignsTest, EveryPictureIsAnRgbaPngOfItsSize) {
    struct Case {
        std::string path;
        int width, height;
    };
    std::vector<Case> cases;
    for (const DesignCase& d : Designs()) {
        // Each design has five paintings, five glitter masks and one thumbnail, so 22 pictures are
        // checked for the two designs.
        for (int k = 1; k <= 5; ++k) {
            cases.push_back({Painting(d.name, k), 512, 512});
            cases.push_back({Glitter(d.name, k), 256, 256});
        }
        cases.push_back({kDesigns + "/thumbScreenShoot" + d.name + ".png", 320, 180});
    }
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = Bytes(c.path);
        // The 8 byte signature and the 25 byte IHDR chunk fill the first 33 bytes. Bit depth sits
        // at 24, after the signature, the chunk's length and type, and 4 bytes each of width and
        // height. The assertion keeps the two reads below in bounds.
        ASSERT_GT(bytes.size(), 33u) << c.path;
        // IHDR: bit depth 8, colour type 6 (RGBA).
        EXPECT_EQ(bytes[24], 8) << c.path;
        EXPECT_EQ(bytes[25], 6) << c.path;
        // The header bytes are checked by hand above because the decoded image carries its pixels
        // as Color32, which says nothing of the format stored in the file.
        const PngImage image = Picture(c.path);
        EXPECT_EQ(image.width, c.width) << c.path;
        EXPECT_EQ(image.height, c.height) << c.path;
    }
}

TEST(BuiltinDesignsTest, PaintingCoversTheWholeNailIncludingTheMargin) {
    for (const DesignCase& d : Designs()) {
        const NailUv uv = UvOf(d.textureShape);
        for (int k = 1; k <= 5; ++k) {
            const PngImage painting = Picture(Painting(d.name, k));
            // Must stop the test on a wrong size, since the margin loop below indexes the pixels
            // directly, up to 511 * 512 + 511.
            ASSERT_EQ(painting.pixels.size(), 512u * 512u) << d.name << k;
            int bare = 0;
            for (Vector2 v : uv.all) {
                // Alpha under 200 of 255 counts as bare, so slight translucency in the polish is
                // allowed.
                bare += At(painting, v).a < 200 ? 1 : 0;
            }
            EXPECT_EQ(bare, 0) << "design " << d.name << " nail " << k;
            // The two-texel margin round the uv box is filled too.
            for (std::size_t i = 0; i < 512; ++i) {
                // First row, last row, first column and last column: i = 3 gives 3, 261635, 1536
                // and 2047. Corners are visited twice, which does not matter when the expected
                // count is 0. This samples the outermost ring of texels.
                for (std::size_t at : {i, 511 * 512 + i, i * 512, i * 512 + 511}) {
                    bare += painting.pixels[at].a < 200 ? 1 : 0;
                }
            }
            EXPECT_EQ(bare, 0) << "margin of design " << d.name << " nail " << k;
        }
    }
}

// The free edge lies at the top of the picture: a flipped texture would put the white french
// tip or the gold glitter tip at the cuticle.
TEST(BuiltinDesignsTest, TipsSitAtTheFreeEdge) {
    const NailUv hand = UvOf("New2");
    // Nail 4 is left out because it is the glitter accent and has no french tip to look for.
    for (int k : {1, 2, 3, 5}) {
        const PngImage p = Picture(Painting("0", k));
        const Color32 tip = At(p, hand.freeEdge), cuticle = At(p, hand.cuticle);
        EXPECT_TRUE(tip.r > 240 && tip.g > 240 && tip.b > 240) << "french tip of nail " << k;
        EXPECT_GT(cuticle.r, cuticle.g + 25) << "pink at the cuticle of nail " << k;
    }
    const NailUv foot = UvOf("New11");
    for (int k = 1; k <= 5; ++k) {
        const PngImage p = Picture(Painting("1", k));
        const PngImage g = Picture(Glitter("1", k));
        const Color32 tip = At(p, foot.freeEdge), cuticle = At(p, foot.cuticle);
        // Colours are judged by the distance between channels rather than exact values: gold has
        // red and green well above blue, rose has green as the lowest channel.
        EXPECT_TRUE(tip.r > tip.b + 60 && tip.g > tip.b + 30) << "gold tip of toe " << k;
        EXPECT_TRUE(cuticle.r > cuticle.g + 60 && cuticle.b > cuticle.g) << "rose of toe " << k;
        EXPECT_GT(At(g, foot.freeEdge).a, 200) << "glitter at the tip of toe " << k;
        EXPECT_EQ(At(g, foot.cuticle).a, 0) << "no glitter at the cuticle of toe " << k;
    }
}

TEST(BuiltinDesignsTest, NailsDifferWhereTheDesignSaysSo) {
    struct Case {
        std::string design;
        int a, b;
        bool same;
        const char* why;
    };
    const Case cases[] = {
        {"0", 1, 3, true, "thumb and middle finger are plain french"},
        {"0", 2, 3, false, "the index finger has a heart"},
        {"0", 5, 2, false, "the little finger has two hearts"},
        {"0", 4, 3, false, "the ring finger is the glitter accent"},
        {"1", 1, 2, false, "the big toe has a dotted flower"},
        {"1", 3, 5, false, "the middle toe has a gold dot"},
    };
    for (const Case& c : cases) {
        // Compares the encoded files, not decoded pixels, so a pair marked as equal must also have
        // been encoded identically.
        const bool same = Bytes(Painting(c.design, c.a)) == Bytes(Painting(c.design, c.b));
        EXPECT_EQ(same, c.same) << c.why;
    }
    // The accent is glitter all over; a french nail has only the glittering smile line.
    EXPECT_GT(MeanAlpha(Picture(Glitter("0", 4))), 0.5f);
    EXPECT_LT(MeanAlpha(Picture(Glitter("0", 3))), 0.1f);
    // The lower bound matters as much as the upper one: an entirely clear mask would pass the
    // check above although the smile line was lost.
    EXPECT_GT(MeanAlpha(Picture(Glitter("0", 3))), 0.0f);
}

TEST(BuiltinDesignsTest, DesignFilesReadBackWithTheirHandOrFoot) {
    for (const DesignCase& d : Designs()) {
        const std::string path = kDesigns + "/Save/XML/SakaSave" + d.name + ".xml";
        const std::optional<std::string> text = File::ReadAllText(path);
        ASSERT_TRUE(text) << path;
        // Set up before parsing so that errors logged by the reader are caught; a design that
        // loads with complaints still fails.
        LogCapture log;
        const std::shared_ptr<SakaItem> saka = Parser::ReadXMLsakaDesign(*text);
        ASSERT_TRUE(saka) << path;
        EXPECT_TRUE(log.Messages(LogType::Error).empty()) << path;
        EXPECT_EQ(saka->bojaKozeIndex, d.skin) << path;
        EXPECT_EQ(saka->noktiShape, d.shape) << path;
        ASSERT_EQ(saka->listNokti.size(), 5u) << path;
        for (std::size_t i = 0; i < 5; ++i) {
            // The nails must be stored in order and numbered from 1, matching the numbers in the
            // texture file names.
            EXPECT_EQ(saka->listNokti[i]->indexNokat, static_cast<std::int32_t>(i + 1));
        }
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text->c_str()));
        // Read straight from the root element and compared as text, so a missing attribute, which
        // yields an empty string, fails for hand and foot alike.
        EXPECT_STREQ(doc.document_element().attribute("isNailModel").value(), d.hand ? "1" : "0");
        if (d.hand) {
            EXPECT_TRUE(File::Exists(std::string(NA_GENERATED_DIR) + "/Resources/Models/Nails/" +
                                     d.shape + ".mesh"));
        }
    }
}

// A fresh data folder, the packaged assets and the generated designs as the read-only folder.
class BuiltinDesignsFirstStartTest : public ::testing::Test {
protected:
    // These settings are shared by the whole process, so each test sets them all and TearDown
    // undoes the paths. The prefs file and saved designs land in a new temporary folder, which is
    // what makes this a first start.
    void SetUp() override {
        Application::SetPersistentDataPath(data_.Path().string());
        Application::SetAssetsPath(NA_ASSET_DIR);
        Application::SetStreamingAssetsPath(kDesigns);
        PlayerPrefs::Open((data_ / "prefs.sqlite").string());
        GameState::Reset();
        GlobalVariables::isModelNail = true;
    }

    void TearDown() override {
        // Closed here because data_ is destroyed only after TearDown, and the database file inside
        // it should no longer be open when the folder goes.
        PlayerPrefs::Close();
        Resources::ClearSearchRoots();
        Application::SetStreamingAssetsPath("");
        Application::SetPersistentDataPath("");
        Application::SetAssetsPath("");
    }

    std::string Data(const std::string& relative) const { return (data_ / relative).string(); }

    TempDir data_;
};

TEST_F(BuiltinDesignsFirstStartTest, ListsBothDesignsAndCopiesTheirFiles) {
    LogCapture log;
    Parser::StartUpLoad();
    // front() is evaluated only when the expectation fails, and then there is at least one
    // message, so the empty list is never asked for its first element.
    EXPECT_TRUE(log.Messages(LogType::Warning).empty()) << log.Messages(LogType::Warning).front();

    ASSERT_TRUE(Parser::listSaveItem);
    // Stops on a wrong count because the loop below indexes the list by the position of each
    // design.
    ASSERT_EQ(Parser::listSaveItem->size(), Designs().size());
    for (std::size_t i = 0; i < Designs().size(); ++i) {
        const DesignCase& d = Designs()[i];
        const SaveItem& item = *(*Parser::listSaveItem)[i];
        EXPECT_EQ(std::to_string(item.indexName), d.name);
        EXPECT_EQ(item.userName, "save_" + d.name);
        EXPECT_EQ(item.isNailModel, d.hand) << d.name;
        EXPECT_EQ(SaveDate::Format(item.date), "-");
        for (const std::string& relative :
             {"Save/XML/SakaSave" + d.name + ".xml", "thumbScreenShoot" + d.name + ".png"}) {
            // Compared byte for byte, so the copy in the data folder has to be exact and not a
            // file written anew from parsed values.
            EXPECT_EQ(Bytes(Data(relative)), Bytes(kDesigns + "/" + relative)) << relative;
        }
        // The nail textures stay in the read-only folder, where the nails read them.
        for (int k = 1; k <= 5; ++k) {
            EXPECT_TRUE(File::Exists(Path::Combine(Application::streamingAssetsPath(),
                                                   "Save/Textures/TexCrtanje" + std::to_string(k) +
                                                       "_" + d.name + ".png")));
        }
    }
    // The index written at the first start lists them for the next start, and new designs
    // still start at number 2.
    Parser::listSaveItem.reset();
    EXPECT_TRUE(Parser::ReadXMLsavedDesign(*File::ReadAllText(Data("Save/XML/SavedItems.xml"))));
    EXPECT_EQ(Parser::listSaveItem->size(), 2u);
    Parser::SetSaveIndex();
    // Designs 0 and 1 are taken, so the next free number is 2.
    EXPECT_EQ(Parser::saveIndex, 2);
}

TEST_F(BuiltinDesignsFirstStartTest, StreamingAssetsPathFallsBackToThePackagedFolder) {
    // The explicit folder wins while it is set; an empty string then clears it and the path is
    // derived from the assets folder again. TearDown uses the same reset.
    EXPECT_EQ(Application::streamingAssetsPath(), kDesigns);
    Application::SetStreamingAssetsPath("");
    EXPECT_EQ(Application::streamingAssetsPath(), std::string(NA_ASSET_DIR) + "/StreamingAssets");
}

} // namespace
