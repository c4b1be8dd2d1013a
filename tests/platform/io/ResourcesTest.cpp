/*
 * Checks how a resource name becomes a file and then a text, a texture or a list of sprites. Each
 * test writes small files into temporary asset folders, registers extra search roots where it
 * needs them, and loads by a path relative to the Resources folder, without extension. Search
 * roots, the assets path and the texture cache are shared by the whole process, so the fixture
 * resets them around each test. Sprites come from a picture and an optional XML sidecar beside it,
 * and share the cached texture of that picture.
 */
#include "platform/io/Resources.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/render/ResourceTextures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A packaged assets folder and a generated one laid over it, both fresh per test.
class ResourcesTest : public ::testing::Test {
protected:
    // Clears before the test as well as after it, so roots or textures left by other tests in the
    // process cannot answer a lookup here.
    void SetUp() override {
        Application::SetAssetsPath(assets.Path().string());
        Resources::ClearSearchRoots();
        ResourceTextures::ClearCache();
    }
    // Runs before the TempDir members are destroyed, so the assets path and search roots are reset
    // while the fixture's folders still exist.
    void TearDown() override {
        Resources::ClearSearchRoots();
        ResourceTextures::ClearCache();
        Application::SetAssetsPath("");
    }

    // Adds the Resources folder itself: "XML/Shop.xml" lands in Resources/XML/Shop.xml under root.
    // Writing to root alone does not make it searchable; a root other than assets also needs
    // AddSearchRoot.
    static void Put(const TempDir& root, const std::string& rel, std::string_view text) {
        const std::string file = root / ("Resources/" + rel);
        File::CreateDirectory(Path::GetDirectoryName(file));
        File::WriteAllTextAtomic(file, text);
    }

    static void PutPng(const TempDir& root, const std::string& rel, int w, int h, Color32 fill) {
        Texture2D t(w, h);
        t.SetPixels32(std::vector<Color32>(std::size_t(w) * h, fill));
        const auto png = t.EncodeToPNG();
        // The view carries its length, so the zero bytes inside a PNG do not cut the file short.
        Put(root, rel, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }

    TempDir assets;
    TempDir generated;
};

} // namespace

TEST_F(ResourcesTest, TextAssetsLoadByNameWithoutExtension) {
    Put(assets, "XML/Shop.xml", "<Shop/>");
    Put(assets, "XML/Languages/Language_en.txt", "hello");

    const auto shop = Resources::Load<TextAsset>("XML/Shop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->name, "Shop");
    EXPECT_EQ(shop->text, "<Shop/>");
    EXPECT_EQ(Resources::LoadText("XML/Languages/Language_en"), "hello");

    LogCapture cap;
    EXPECT_EQ(Resources::Load<TextAsset>("XML/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadText("XML/Shop.xml"), std::nullopt) << "the name has no extension";
    EXPECT_TRUE(cap.Entries().empty()) << "a missing resource is the caller's to report";
}

TEST_F(ResourcesTest, PathsThatCouldLeaveThePackageAreRejected) {
    Put(assets, "x.txt", "inside");
    // Lies beside the Resources folder, so "../secret" would reach it if the path were simply
    // appended.
    File::WriteAllTextAtomic(assets / "secret.txt", "outside Resources");
    // The last entry has a NUL after its first letter. Taken as a C string it would shrink to "x",
    // a resource that exists.
    const std::string bad[] = {"../x",        "../secret", "XML/../../secret",       "..",
                               "/etc/passwd", "",          std::string("x\0.txt", 6)};
    for (const auto& path : bad) {
        LogCapture cap;
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(ResourceTextures::LoadTexture(path), nullptr) << path;
        // LoadText and LoadTexture report one error each; IsValidPath only answers and logs
        // nothing.
        EXPECT_EQ(cap.Messages(LogType::Error).size(), 2u) << path;
    }
    // Two dots are refused only as a whole path part, not inside a name. No such file exists, so
    // the check looks at the spelling alone.
    EXPECT_TRUE(Resources::IsValidPath("x..y/..z"));
    EXPECT_EQ(Resources::LoadText("x"), "inside");
}

TEST_F(ResourcesTest, NewestSearchRootWins) {
    TempDir newest;
    Put(assets, "XML/Shop.xml", "packaged");
    Put(assets, "XML/Only.xml", "packaged only");
    Put(generated, "XML/Shop.xml", "generated");
    Put(newest, "XML/Shop.xml", "newest");
    Resources::AddSearchRoot(generated.Path().string());
    EXPECT_EQ(Resources::LoadText("XML/Shop"), "generated");
    Resources::AddSearchRoot(newest.Path().string());
    EXPECT_EQ(Resources::LoadText("XML/Shop"), "newest");
    // The fallback works file by file: neither added root has Only.xml, so the packaged one is
    // still found.
    EXPECT_EQ(Resources::LoadText("XML/Only"), "packaged only");

    EXPECT_EQ(Resources::SearchFolders(),
              (std::vector<std::string>{newest / "Resources", generated / "Resources",
                                        assets / "Resources"}));
}

TEST_F(ResourcesTest, TexturesLoadOnceAndAreShared) {
    PutPng(assets, "Textures/Flag.png", 4, 2, {200, 10, 10, 255});
    const auto a = Resources::Load<Texture2D>("Textures/Flag");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "Flag");
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->GetPixel(3, 1), Color(Color32(200, 10, 10, 255)));
    // Compares pointers: the generic Load and LoadTexture have to hand out the same cached object.
    EXPECT_EQ(ResourceTextures::LoadTexture("Textures/Flag"), a);

    // A generated picture laid over the packaged one is another file, so another texture.
    PutPng(generated, "Textures/Flag.png", 2, 2, {1, 2, 3, 255});
    Resources::AddSearchRoot(generated.Path().string());
    const auto b = ResourceTextures::LoadTexture("Textures/Flag");
    ASSERT_TRUE(b);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->width(), 2);
}

TEST_F(ResourcesTest, CorruptPictureGivesNoTextureAndAnError) {
    // Begins with the proper PNG signature, so the failure comes from the content after it.
    Put(assets, "Textures/Broken.png", "\x89PNG\r\n\x1a\n not really");
    LogCapture cap;
    EXPECT_EQ(ResourceTextures::LoadTexture("Textures/Broken"), nullptr);
    EXPECT_TRUE(ResourceTextures::LoadAllSprites("Textures/Broken").empty());
    ASSERT_FALSE(cap.Messages(LogType::Error).empty());
    EXPECT_EQ(cap.Messages(LogType::Error)[0].rfind("Texture2D.LoadImage: texture 'Broken': ", 0),
              0u);
}

TEST_F(ResourcesTest, PictureWithoutSidecarIsOneSprite) {
    PutPng(assets, "Brushes/Disc.png", 8, 6, {255, 255, 255, 128});
    const auto sprites = Resources::LoadAll<Sprite>("Brushes/Disc");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].name, "Disc");
    EXPECT_EQ(sprites[0].rect, Rect(0, 0, 8, 6));
    EXPECT_EQ(sprites[0].pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprites[0].pixelsPerUnit, 100.0f);
    // The sprite refers to the cached texture instead of a second decoded copy.
    EXPECT_EQ(sprites[0].texture, ResourceTextures::LoadTexture("Brushes/Disc"));
}

TEST_F(ResourcesTest, SidecarCutsTheSheetAndSkipsBrokenEntries) {
    PutPng(assets, "Stickers/Sheet.png", 128, 64, {0, 0, 0, 255});
    Put(assets, "Stickers/Sheet.sprites.xml", R"(<sprites>
        <sprite name="heart" x="0" y="0" w="64" h="64"/>
        <sprite name="star" x="64" y="32" w="64" h="32" px="0" py="1"/>
        <sprite name="outside" x="100" y="0" w="64" h="64"/>
        <sprite name="nonumber" x="a" y="0" w="1" h="1"/>
        <sprite x="0" y="0" w="1" h="1"/>
    </sprites>)");
    LogCapture cap;
    const auto sprites = ResourceTextures::LoadAllSprites("Stickers/Sheet");
    // On the 128 x 64 sheet "star" just fits, with 64 + 64 = 128 and 32 + 32 = 64, while "outside"
    // reaches 100 + 64 = 164. The other two entries fail on an x that is no number and on a
    // missing name. Each bad entry costs one error, and the good ones keep their order.
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].name, "heart");
    EXPECT_EQ(sprites[0].rect, Rect(0, 0, 64, 64));
    EXPECT_EQ(sprites[1].name, "star");
    EXPECT_EQ(sprites[1].rect, Rect(64, 32, 64, 32));
    EXPECT_EQ(sprites[1].pivot, Vector2(0.0f, 1.0f));
    EXPECT_EQ(sprites[0].texture, sprites[1].texture);
    EXPECT_EQ(cap.Messages(LogType::Error).size(), 3u);
    EXPECT_TRUE(cap.Contains(LogType::Error,
                             "Resources: sprite 'outside' in '" +
                                 (assets / "Resources/Stickers/Sheet.sprites.xml").string() +
                                 "' does not fit its texture"));
    // Loading a single sprite from a sheet gives the first one in the list.
    EXPECT_EQ(Resources::Load<Sprite>("Stickers/Sheet")->name, "heart");
}

TEST_F(ResourcesTest, SidecarComesFromThePicturesOwnFolder) {
    PutPng(assets, "Stickers/Sheet.png", 128, 64, {0, 0, 0, 255});
    Put(assets, "Stickers/Sheet.sprites.xml",
        R"(<sprites><sprite name="old" x="0" y="0" w="1" h="1"/></sprites>)");
    // The packaged 1 x 1 cut would fit this 32 x 32 picture too, so it is only the folder rule
    // that keeps "old" out. With no sidecar of its own, the generated picture becomes one whole
    // sprite.
    PutPng(generated, "Stickers/Sheet.png", 32, 32, {0, 0, 0, 255});
    Resources::AddSearchRoot(generated.Path().string());
    const auto sprites = ResourceTextures::LoadAllSprites("Stickers/Sheet");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].name, "Sheet");
    EXPECT_EQ(sprites[0].rect, Rect(0, 0, 32, 32));
}

TEST_F(ResourcesTest, MalformedSidecarGivesNoSprites) {
    PutPng(assets, "Stickers/Sheet.png", 16, 16, {0, 0, 0, 255});
    Put(assets, "Stickers/Sheet.sprites.xml", "<sprites><sprite name=");
    LogCapture cap;
    // A sidecar that cannot be parsed is not treated as an absent one: the picture is readable,
    // yet it is not handed out as a single uncut sprite.
    EXPECT_TRUE(ResourceTextures::LoadAllSprites("Stickers/Sheet").empty());
    ASSERT_EQ(cap.Messages(LogType::Error).size(), 1u);
    EXPECT_EQ(cap.Messages(LogType::Error)[0].rfind("Resources: cannot read the sprite list", 0),
              0u);
}
