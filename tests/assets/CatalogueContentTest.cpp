// The packaged catalogue and materials against what the game loads by name: every mesh,
// material, sprite and cell the catalogue names must exist among the packaged and generated
// assets, or a button would show nothing and a tap would put nothing on the nail.

#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/storage/Parser.h"
#include "platform/io/Application.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"
#include "platform/render/ResourceMaterials.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/ShaderSource.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The fixture parses the catalogue anew before each test, and the tests follow the names in it to
// the resources they stand for. SetUp points the platform at the packaged assets, adds the
// generated folder as a search root and runs the shop parser; the tests fetch categories through
// Items or Count and look up meshes, materials and sprites by paths built from the records. The
// last two tests leave the catalogue aside and hold the material files against their shaders.
// Paths, caches and game state are shared by the whole process, so TearDown has to undo them.
constexpr const char* kBottleKeys[] = {"Amberlyn", "Bellweth",        "Corvina",        "Dunmore",
                                       "Elsmere",  "Fenwick",         "Galloway",       "Harwell",
                                       "Islay",    "JuniperPolish_1", "JuniperPolish_2"};
// Caps are numbered from 1, so 1 to 11 are valid. The polish test also wants this many different
// numbers in use, so raising it takes a new cap mesh and a polish that names it.
constexpr int kCapCount = 11;
// A new wallet's coins: no single item may cost more.
constexpr int kStartingCoins = 1000;

class CatalogueContentTest : public ::testing::Test {
protected:
    // Preferences are opened on a file in this test's temporary folder, so a run neither reads nor
    // changes data saved elsewhere. The parser comes last, once the paths, the search root and a
    // reset game state are in place.
    void SetUp() override {
        Application::SetAssetsPath(NA_ASSET_DIR);
        Application::SetPersistentDataPath(data_.Path().string());
        PlayerPrefs::Open((data_ / "prefs.sqlite").string());
        Resources::AddSearchRoot(NA_GENERATED_DIR);
        GameState::Reset();
        // Created just before the parse, so it leaves out messages from the setup above. It ends
        // with SetUp, which is why the errors are copied into a member.
        LogCapture log;
        Parser::readXMLShopItems();
        loadErrors_ = log.Messages(LogType::Error);
    }

    // The caches are emptied so that a later test does not get a resource loaded under these
    // roots. The preference store is closed while its folder still exists: data_ is destroyed
    // after TearDown has run.
    void TearDown() override {
        GameState::Reset();
        ResourceMaterials::ClearCache();
        ResourceTextures::ClearCache();
        ResourceMeshes::ClearCache();
        Resources::ClearSearchRoots();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        Application::SetAssetsPath("");
    }

    // The category's records; fails the test when the catalogue lacks it.
    template <class T>
    static const ItemList<T>& Items(const char* category) {
        // Static because the function returns a reference, and a local list would be gone before
        // the caller could loop over it. A missing category is recorded as a failure, and the
        // caller then simply loops zero times.
        static const ItemList<T> none;
        const std::shared_ptr<ItemList<T>> list = Parser::GetCategoryShop<T>(category);
        EXPECT_NE(list, nullptr) << category;
        return list ? *list : none;
    }

    std::vector<std::string> loadErrors_;
    TempDir data_;
};

bool InUnitRange(const Color& c) {
    for (float channel : {c.r, c.g, c.b, c.a}) {
        // Negated so that NaN fails too: it compares false with both bounds, while a test for
        // below 0 or above 1 would let it through.
        if (!(channel >= 0.0f && channel <= 1.0f)) {
            return false;
        }
    }
    return true;
}

bool HasSprite(const std::string& sheet, const std::string& name) {
    for (const Sprite& sprite : Resources::LoadAll<Sprite>(sheet)) {
        if (sprite.name == name) {
            return true;
        }
    }
    return false;
}

// The lists have different item types, so the parser hands them over in a variant and the generic
// lambda takes the size of whichever is held. A missing category counts as 0 and fails its lower
// bound.
std::size_t Count(const std::string& category) {
    const std::optional<ShopCategory> list = Parser::GetCategoryShop(category);
    return list ? std::visit([](const auto& items) { return items->size(); }, *list) : 0;
}

TEST_F(CatalogueContentTest, LoadsThroughTheGameParserWithEveryCategoryFilled) {
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(loadErrors_.empty()) << loadErrors_.front();
    constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
    // Sheets bound what their categories can hold; the tattoos add "no tattoo" to their 16 cells.
    const struct {
        const char* category;
        // Equal bounds demand an exact count, as for the 64 stickers of an 8 by 8 sheet. Stencils
        // may leave cells of their 8 by 4 grid unused, hence 24 to 32.
        std::size_t atLeast;
        std::size_t atMost;
    } cases[] = {
        {"LAKOVI", 48, kAny}, {"CIRKONI", 24, kAny}, {"STICKERS", 64, 64}, {"PATERNS", 16, 16},
        {"STENCIL", 24, 32},  {"TATTOO", 17, 17},    {"JEWELS", 12, kAny},
    };
    for (const auto& c : cases) {
        EXPECT_GE(Count(c.category), c.atLeast) << c.category;
        EXPECT_LE(Count(c.category), c.atMost) << c.category;
    }
}

TEST_F(CatalogueContentTest, PolishesNameExistingMaterialsBottlesAndCaps) {
    const auto& polishes = Items<LakItem>("LAKOVI");
    // Stops the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(polishes.empty());
    // The start colour on the bottle is a cream red or pink.
    const LakItem& first = *polishes.front();
    EXPECT_EQ(first.type, "regular");
    // Red has to be strictly the largest channel: (0.9, 0.3, 0.4) passes, any grey fails.
    // Reordering the catalogue can break this, as it looks at the first polish.
    EXPECT_GT(first.mainColor.r, first.mainColor.g);
    EXPECT_GT(first.mainColor.r, first.mainColor.b);

    const std::set<std::string> keys(std::begin(kBottleKeys), std::end(kBottleKeys));
    std::set<std::string> bottlesUsed, typesUsed;
    std::set<int> capsUsed;
    const std::regex decimal("[0-9]+");
    for (const auto& lak : polishes) {
        const std::string id = lak->idLak.value_or("(no id)");
        const std::string type = lak->type.value_or("");
        EXPECT_NE(Resources::Load<Material>("Material/Lak_" + type), nullptr) << id;
        // The cap's material follows the polish type, not the cap number: regular polishes share
        // one material and every other type takes the glitter one.
        const char* cap = type == "regular" ? "Material/juniperpoklopac_regular_11"
                                            : "Material/juniperpoklopac_glitter";
        EXPECT_NE(Resources::Load<Material>(cap), nullptr) << id;
        const std::string capText = lak->meshPoklopac.value_or("");
        // Must come before std::stoi, which throws on text without digits and would read "7b" as
        // 7. The text goes into the mesh path unchanged, so "07" passes the range check as 7 but
        // looks for poklopac_07.
        ASSERT_TRUE(std::regex_match(capText, decimal)) << id << " cap '" << capText << "'";
        const int capNumber = std::stoi(capText);
        EXPECT_TRUE(capNumber >= 1 && capNumber <= kCapCount) << id << " cap " << capNumber;
        EXPECT_NE(Resources::Load<Mesh>("Models/Caps/poklopac_" + capText), nullptr) << id;
        EXPECT_TRUE(keys.contains(lak->meshBocica.value_or(""))) << id;
        EXPECT_TRUE(InUnitRange(lak->mainColor)) << id;
        bottlesUsed.insert(lak->meshBocica.value_or(""));
        capsUsed.insert(capNumber);
        typesUsed.insert(type);
    }
    // Set equality works both ways, so a bottle key that no polish uses fails here as well as an
    // unknown one.
    EXPECT_EQ(bottlesUsed, keys);
    EXPECT_EQ(capsUsed.size(), static_cast<std::size_t>(kCapCount));
    EXPECT_TRUE(typesUsed.contains("regular"));
    EXPECT_TRUE(typesUsed.contains("glitter"));
}

TEST_F(CatalogueContentTest, StonesAreGeneratedMeshesWithColoursInRange) {
    EXPECT_NE(Resources::Load<Material>("Material/Gem"), nullptr);
    // Loose stones and those set in rings are the same item type, so one list puts both through
    // the same checks. The pointers are borrowed from the catalogue's items; the string labels a
    // failure.
    std::vector<std::pair<std::string, const CirkonItem*>> stones;
    for (const auto& cirkon : Items<CirkonItem>("CIRKONI")) {
        stones.emplace_back(cirkon->idCirkon.value_or("(no id)"), cirkon.get());
    }
    for (const auto& jewel : Items<JewelItem>("JEWELS")) {
        for (const auto& stone : jewel->listCirkon) {
            stones.emplace_back(jewel->idJewel.value_or("(no id)") + " stone", stone.get());
        }
    }
    std::set<std::string> meshesUsed;
    for (const auto& [what, stone] : stones) {
        const std::string mesh = stone->mesh.value_or("");
        EXPECT_NE(Resources::Load<Mesh>("Models/Rhinestones/" + mesh), nullptr) << what;
        // A byte colour whose red is below 2 would be read as a 0..1 colour.
        EXPECT_TRUE(InUnitRange(stone->baseColor)) << what;
        EXPECT_TRUE(InUnitRange(stone->refractionColor)) << what;
        meshesUsed.insert(mesh);
    }
    EXPECT_GE(meshesUsed.size(), 6u);
}

TEST_F(CatalogueContentTest, RingsNameTheirMeshMaterialsAndOneStone) {
    for (const auto& jewel : Items<JewelItem>("JEWELS")) {
        const std::string id = jewel->idJewel.value_or("(no id)");
        const std::shared_ptr<Mesh> mesh =
            Resources::Load<Mesh>("Models/Rings/" + jewel->mesh.value_or(""));
        ASSERT_NE(mesh, nullptr) << id;
        // One material per sub-mesh: band, head, accent.
        EXPECT_EQ(mesh->subMeshCount(), 3) << id;
        for (const auto& material :
             {jewel->materialDragulj0, jewel->materialDragulj1, jewel->materialDragulj2}) {
            EXPECT_NE(Resources::Load<Material>("Material/" + material.value_or("")), nullptr)
                << id << " " << material.value_or("(none)");
        }
        EXPECT_EQ(jewel->listCirkon.size(), 1u) << id;
    }
}

TEST_F(CatalogueContentTest, StickersCoverEveryAtlasCellOnce) {
    std::set<int> cells;
    for (const auto& sticker : Items<StikerItem>("STICKERS")) {
        const std::string id = sticker->idStiker.value_or("(no id)");
        const int x = sticker->texOffsetX, y = sticker->texOffsetY;
        // Checked before the cell number is formed, since a column out of range would pass for
        // another cell: (8, 0) gives 8, the same as (0, 1). In range, (3, 2) gives 3 + 8 * 2 = 19,
        // so the sprite is Sticker_19.
        ASSERT_TRUE(x >= 0 && x < 8 && y >= 0 && y < 8) << id << " at " << x << ", " << y;
        EXPECT_TRUE(
            HasSprite("Texture/Stickers/StickerAtlas", "Sticker_" + std::to_string(x + 8 * y)))
            << id;
        EXPECT_EQ(sticker->materialTextura, "Stickers") << id;
        EXPECT_TRUE(cells.insert(x + 8 * y).second) << id << " repeats a cell";
    }
    // With 64 possible cell numbers and repeats reported above, reaching 64 means that no cell is
    // left out.
    EXPECT_EQ(cells.size(), 64u);
}

TEST_F(CatalogueContentTest, PatternsCoverEveryThumbnailOnItsSheet) {
    std::set<int> thumbnails;
    for (const auto& pattern : Items<PaternItem>("PATERNS")) {
        const std::string id = pattern->idPatern.value_or("(no id)");
        const int x = pattern->texOffsetX, y = pattern->texOffsetY;
        ASSERT_TRUE(x >= 0 && x < 4 && y >= 0 && y < 4) << id << " at " << x << ", " << y;
        const std::string sheet = "Texture/Patterns/" + pattern->materialTextura.value_or("");
        // Thumbnails are numbered down the columns, unlike the stickers: (1, 2) is 1 * 4 + 2 = 6,
        // where the sticker order would give 9. The sheet comes from the pattern itself, so
        // patterns may be spread over several.
        EXPECT_TRUE(HasSprite(sheet, "PatternThumb_" + std::to_string(x * 4 + y)))
            << id << " is not on " << sheet;
        EXPECT_TRUE(thumbnails.insert(x * 4 + y).second) << id << " repeats a pattern";
    }
    EXPECT_EQ(thumbnails.size(), 16u);
}

TEST_F(CatalogueContentTest, StencilIdsAreSpritesOfTheStencilSheet) {
    for (const auto& stencil : Items<StencilItem>("STENCIL")) {
        const std::string id = stencil->idStencil.value_or("");
        EXPECT_TRUE(GlobalVariables::GetSpriteByNameFromResources(id, "Texture/PatternStencil"))
            << "'" << id << "'";
        EXPECT_TRUE(stencil->texOffsetX >= 0 && stencil->texOffsetX < 8) << id;
        EXPECT_TRUE(stencil->texOffsetY >= 0 && stencil->texOffsetY < 4) << id;
    }
}

TEST_F(CatalogueContentTest, TattoosStartWithNoneThenUseSheetCellsOfBothSizes) {
    const auto& tattoos = Items<TattooItem>("TATTOO");
    ASSERT_FALSE(tattoos.empty());
    // The entry for no tattoo must come first, since the loop below starts at 1 to skip it. Its
    // texture name is the four-letter text "null", not a missing value.
    EXPECT_EQ(tattoos.front()->idTatto, "patern_");
    EXPECT_EQ(tattoos.front()->materialTextura, "null");
    std::set<int> cells, sizes;
    for (std::size_t i = 1; i < tattoos.size(); ++i) {
        const TattooItem& tattoo = *tattoos[i];
        const std::string& id = tattoo.idTatto;
        const int x = tattoo.texOffsetX, y = tattoo.texOffsetY;
        ASSERT_TRUE(x >= 0 && x < 4 && y >= 0 && y < 4) << id << " at " << x << ", " << y;
        EXPECT_TRUE(tattoo.size == 0 || tattoo.size == 1) << id << " size " << tattoo.size;
        EXPECT_NE(Resources::Load<Texture2D>("Texture/Tattoo/" + tattoo.materialTextura), nullptr)
            << id;
        // The list button shows the matching thumbnail.
        EXPECT_TRUE(HasSprite("Texture/PatrenThumb",
                              "PatrenThumb_" + std::to_string(x) + "_" + std::to_string(y)))
            << id;
        EXPECT_TRUE(cells.insert(x + 4 * y).second) << id << " repeats a cell";
        sizes.insert(tattoo.size);
    }
    EXPECT_EQ(cells.size(), 16u);
    EXPECT_EQ(sizes, (std::set<int>{0, 1}));
}

// Ownership is recorded per id, so two items sharing one would be bought together.
TEST_F(CatalogueContentTest, IdsAreUniqueAndPricesFitANewWallet) {
    // One map for all seven categories, so an id shared by a sticker and a ring is caught as well
    // as one repeated within a category.
    std::map<std::string, int> prices;
    auto add = [&](const std::string& id, int price) {
        // An ASSERT inside a lambda returns from the lambda alone, so an item without an id is
        // reported and the loops go on with the next.
        ASSERT_FALSE(id.empty());
        EXPECT_TRUE(prices.emplace(id, price).second) << id << " is listed twice";
        EXPECT_TRUE(price >= 0 && price <= kStartingCoins) << id << " costs " << price;
    };
    for (const auto& i : Items<LakItem>("LAKOVI"))
        add(i->idLak.value_or(""), i->price);
    for (const auto& i : Items<CirkonItem>("CIRKONI"))
        add(i->idCirkon.value_or(""), i->price);
    for (const auto& i : Items<StikerItem>("STICKERS"))
        add(i->idStiker.value_or(""), i->price);
    for (const auto& i : Items<PaternItem>("PATERNS"))
        add(i->idPatern.value_or(""), i->price);
    for (const auto& i : Items<StencilItem>("STENCIL"))
        add(i->idStencil.value_or(""), i->price);
    for (const auto& i : Items<TattooItem>("TATTOO"))
        add(i->idTatto, i->price);
    for (const auto& i : Items<JewelItem>("JEWELS"))
        add(i->idJewel.value_or(""), i->price);

    std::size_t free = 0;
    for (const auto& [id, price] : prices) {
        free += price == 0 ? 1 : 0;
    }
    // Most items are free, some cost coins.
    EXPECT_GT(free * 2, prices.size());
    EXPECT_LT(free, prices.size());
}

// --- Material files ---

std::string ShaderFolder() {
    return std::string(NA_ASSET_DIR) + "/shaders";
}

bool DeclaresUniform(const ShaderSource& shader, const std::string& name) {
    // Looks for the word uniform, a one-word type and the name, as in "uniform vec4 _BaseColor".
    // The closing word boundary keeps _Main from matching _MainTex. The name enters the pattern
    // unescaped, so it must not hold regex characters.
    const std::regex declaration("uniform\\s+\\w+\\s+" + name + "\\b");
    return std::regex_search(shader.vertex, declaration) ||
           std::regex_search(shader.fragment, declaration);
}

// The material files, as resource paths ("Material/Nail"); the development scene's own folder
// is left out.
std::vector<std::string> MaterialFiles() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(NA_ASSET_DIR) / "Resources" / "Material";
    std::vector<std::string> paths;
    // This iterator does not descend into subfolders, which is what leaves the development scene's
    // folder out.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        constexpr std::string_view kExtension = ".mat.xml";
        if (entry.is_regular_file() && file.ends_with(kExtension)) {
            // "Nail.mat.xml" has 12 characters and the extension 8, so the first 4 remain and the
            // path is "Material/Nail".
            paths.push_back("Material/" + file.substr(0, file.size() - kExtension.size()));
        }
    }
    return paths;
}

TEST_F(CatalogueContentTest, EveryMaterialFileLoadsAndBindsOnlyItsShadersInputs) {
    const std::vector<std::string> paths = MaterialFiles();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        std::string error;
        const std::shared_ptr<Material> material = ResourceMaterials::LoadMaterial(path, &error);
        ASSERT_NE(material, nullptr) << error;
        const std::optional<ShaderSource> shader =
            ShaderSource::Load(ShaderFolder(), material->shader, &error);
        ASSERT_TRUE(shader) << path << ": " << error;
        // Blended shaders need the transparent queues, which sort back to front.
        EXPECT_EQ(shader->state.blend != BlendMode::Off, material->renderQueue > 2500)
            << path << " queue " << material->renderQueue;
        // A property the shader does not declare is silently never drawn.
        pugi::xml_document doc;
        const std::string file = std::string(NA_ASSET_DIR) + "/Resources/" + path + ".mat.xml";
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        for (const pugi::xml_node& property : doc.document_element().children()) {
            const std::string name = property.attribute("name").value();
            EXPECT_TRUE(DeclaresUniform(*shader, name))
                << path << ": shader " << material->shader << " has no " << name;
        }
    }
}

TEST_F(CatalogueContentTest, TheMaterialsTheGameLoadsByNameHaveTheirShadersAndInputs) {
    const struct {
        const char* path;
        const char* shader;
        std::vector<std::pair<const char*, const char*>> textures;
        std::vector<const char*> colours; // set by code at run time
    } cases[] = {
        {"Material/Nail",
         "Nail",
         {{"_zacrtanje", "Texture/Templates/BlankPainting"},
          {"_Maskazasljokice", "Texture/Templates/BlankGlitter"}},
         {}},
        {"Material/SkinHand", "Skin", {{"_MainTex", "Texture/Model/FemaleHand_diffuse"}}, {}},
        {"Material/SkinFoot", "Skin", {{"_MainTex", "Texture/Model/Foot01DiffuseMap"}}, {}},
        {"Material/Lak_regular", "Polish", {}, {"_BaseColor"}},
        {"Material/Lak_glitter", "Polish", {}, {"_BaseColor"}},
        {"Material/juniperpoklopac_regular_11", "Standard", {}, {}},
        {"Material/juniperpoklopac_glitter", "Standard", {}, {}},
        {"Material/BottleGlass", "Glass", {}, {}},
        {"Material/Gem", "Gem", {}, {"_BaseColor"}},
        {"Material/Sticker", "Sticker", {{"_node_2", "Texture/Stickers/StickerAtlas"}}, {}},
        {"Material/WorldSphere", "Background", {{"_node_2", "Texture/back_Default"}}, {"_node_41"}},
        {"Material/MeshPattern",
         "UnlitTransparent",
         {{"_MainTex", "Texture/Templates/StencilPreviewBlank"}},
         {}},
        {"Material/Watermark", "Sprite", {{"_MainTex", "Texture/WaterMark"}}, {}},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::shared_ptr<Material> material = ResourceMaterials::LoadMaterial(c.path, &error);
        ASSERT_NE(material, nullptr) << error;
        EXPECT_EQ(material->shader, c.shader) << c.path;
        for (const auto& [slot, texture] : c.textures) {
            // Shared pointers compare by address, so the slot must hold the very texture that
            // loading by path returns, not one with equal pixels.
            EXPECT_EQ(material->GetTexture(slot), Resources::Load<Texture2D>(texture))
                << c.path << " " << slot;
        }
        for (const char* colour : c.colours) {
            EXPECT_TRUE(material->HasProperty(colour)) << c.path << " " << colour;
        }
    }
    // The sphere starts as background 1 (98/255 grey) so the first background pick changes
    // nothing.
    const Color sky = Resources::Load<Material>("Material/WorldSphere")->GetColor("_node_41");
    EXPECT_NEAR(sky.r, 98 / 255.0f, 1e-6f);
    EXPECT_NEAR(sky.g, 98 / 255.0f, 1e-6f);
    EXPECT_NEAR(sky.b, 98 / 255.0f, 1e-6f);
}

} // namespace
