/*
 * Writes real asset files into a temporary Resources folder and checks how component fields find,
 * share and print them. A path goes through AssetRefField::Resolve, which fills the field it wraps
 * or returns false with a message, and the result is compared by pointer with what a direct load
 * gives. Further tests check that instantiating an object keeps pointing at the same assets, and
 * that a field dump tells loaded assets from ones made in code. The asset path and the caches
 * outlive a single test, so the fixture resets them on both sides.
 */
#include "platform/render/RenderAssets.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ResourceMaterials.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/FieldDump.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RenderAssetsTest : public ::testing::Test {
protected:
    // The caches are keyed by resource path, and the tests reuse paths such as Material/Lak in
    // different folders. Without the clearing, a test could get an asset read from an earlier
    // test's folder. Registration runs before each test, so it must bear being repeated in one
    // process.
    void SetUp() override {
        Application::SetAssetsPath(assets.Path().string());
        Resources::ClearSearchRoots();
        ResourceTextures::ClearCache();
        ResourceMaterials::ClearCache();
        ResourceMeshes::ClearCache();
        RegisterRenderAssets();
    }
    void TearDown() override {
        ResourceMeshes::ClearCache();
        ResourceMaterials::ClearCache();
        ResourceTextures::ClearCache();
        Application::SetAssetsPath("");
    }

    void Put(const std::string& rel, std::string_view text) const {
        const std::string file = assets / ("Resources/" + rel);
        File::CreateDirectory(Path::GetDirectoryName(file));
        File::WriteAllTextAtomic(file, text);
    }

    void PutPng(const std::string& rel, int w, int h) const {
        const auto png = Texture2D(w, h).EncodeToPNG();
        // PNG data may hold zero bytes, so the length is passed along; a view made from the
        // pointer alone would stop at the first zero. The view borrows from png, which lives until
        // Put has returned.
        Put(rel, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }

    TempDir assets;
    // Members are built in declaration order, so runtime must stay above scene, whose initializer
    // calls it.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Assets", 0);
};

TEST_F(RenderAssetsTest, FieldsResolveMaterialsTexturesAndSprites) {
    PutPng("Texture/Sheet.png", 64, 32);
    Put("Texture/Sheet.sprites.xml", R"(<sprites>
        <sprite name="heart" x="0" y="0" w="32" h="32"/>
        <sprite name="star" x="32" y="0" w="32" h="32"/>
    </sprites>)");
    Put("Material/Lak.mat.xml", R"(<material shader="Polish"/>)");

    std::string error;
    std::shared_ptr<Material> material;
    ASSERT_TRUE(AssetRefField(material).Resolve("Material/Lak", &error)) << error;
    // Equal pointers, not just equal contents: the field and a direct load share one material, so
    // a change made through either is seen by both.
    EXPECT_EQ(material, Resources::Load<Material>("Material/Lak"));

    std::shared_ptr<Texture2D> texture;
    ASSERT_TRUE(AssetRefField(texture).Resolve("Texture/Sheet", &error)) << error;
    EXPECT_EQ(texture, ResourceTextures::LoadTexture("Texture/Sheet"));

    std::optional<Sprite> sprite;
    // The part after '#' picks a sprite by name from the sheet's .sprites.xml. The star starts at
    // x = 32 in the 64 x 32 image, hence the rect (32, 0, 32, 32), and it uses the very texture
    // object resolved above.
    ASSERT_TRUE(AssetRefField(sprite).Resolve("Texture/Sheet#star", &error)) << error;
    EXPECT_EQ(sprite->name, "star");
    EXPECT_EQ(sprite->rect, Rect(32, 0, 32, 32));
    EXPECT_EQ(sprite->texture, texture);
    ASSERT_TRUE(AssetRefField(sprite).Resolve("Texture/Sheet", &error)) << error;
    EXPECT_EQ(sprite->name, "heart") << "a plain path gives the first sprite";

    // A failed lookup is reported by the return value and a message that names the path as it was
    // given, and for a sprite also the part after '#'.
    EXPECT_FALSE(AssetRefField(sprite).Resolve("Texture/Sheet#moon", &error));
    EXPECT_EQ(error, "no sprite 'moon' in 'Texture/Sheet'");
    EXPECT_FALSE(AssetRefField(texture).Resolve("Texture/None", &error));
    EXPECT_EQ(error, "no texture 'Texture/None'");
    EXPECT_FALSE(AssetRefField(material).Resolve("Material/None", &error));
    EXPECT_EQ(error, "no material 'Material/None'");
    std::shared_ptr<RenderTexture> target;
    EXPECT_FALSE(AssetRefField(target).Resolve("Photo", &error))
        << "render targets are made in code";
}

TEST_F(RenderAssetsTest, MeshFieldsResolveBuiltInMeshesAndMeshFiles) {
    Mesh triangle("Triangle");
    triangle.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    triangle.SetTriangles({0, 1, 2});
    const auto bytes = EncodeMesh(triangle);
    // The file is stored with its .mesh extension, but fields refer to it without one, as
    // Models/Triangle.
    Put("Models/Triangle.mesh",
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

    std::string error;
    std::shared_ptr<Mesh> mesh;
    ASSERT_TRUE(AssetRefField(mesh).Resolve("Models/Triangle", &error)) << error;
    EXPECT_EQ(mesh, Resources::Load<Mesh>("Models/Triangle"));
    EXPECT_EQ(mesh->vertexCount(), 3);
    ASSERT_TRUE(AssetRefField(mesh).Resolve("Builtin/Quad", &error)) << error;
    EXPECT_EQ(mesh->vertexCount(), 4);
    ASSERT_TRUE(AssetRefField(mesh).Resolve("Builtin/Cube", &error)) << error;
    EXPECT_EQ(mesh->vertexCount(), 24);

    // The three ways to miss: a built-in name that can't be looked up, a file that isn't there,
    // and the prefix with no name after it. They all end in the same message.
    for (const char* missing : {"Builtin/Sphere", "Models/None", "Builtin"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(AssetRefField(mesh).Resolve(missing, &error));
        EXPECT_EQ(error, "no mesh '" + std::string(missing) + "'");
    }
}

// Copying the hierarchy must copy the references, not the assets: a cloned mesh, material or
// render target would cost memory and no longer follow changes to the original.
TEST_F(RenderAssetsTest, InstantiateSharesTheAssetsOfRenderComponents) {
    GameObject* original = GameObject::Create("Bottle");
    auto mesh = std::make_shared<Mesh>("Bottle");
    original->AddComponent<MeshFilter>().sharedMesh = mesh;
    auto glass = std::make_shared<Material>("Glass");
    auto cap = std::make_shared<Material>("Polish");
    original->AddComponent<MeshRenderer>().materials = {glass, cap};
    auto photo = std::make_shared<RenderTexture>(64, 64, 24);
    original->AddComponent<Camera>().targetTexture = photo;
    GameObject* label = GameObject::Create("Label", &original->transform());
    auto sheet = std::make_shared<Texture2D>(8, 8);
    label->AddComponent<SpriteRenderer>().sprite = Sprite{"mark", sheet, Rect(0, 0, 8, 8)};
    GameObject* line = GameObject::Create("Line", &original->transform());
    auto dashes = std::make_shared<Material>("Sprite");
    line->AddComponent<LineRenderer>().materials = {dashes};

    GameObject* copy = Object::Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, mesh);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->materials,
              (std::vector<std::shared_ptr<Material>>{glass, cap}));
    EXPECT_EQ(copy->GetComponent<Camera>()->targetTexture, photo);
    // The root has neither a SpriteRenderer nor a LineRenderer, so these searches can only succeed
    // if the child objects were copied too.
    const auto* copiedSprite = copy->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(copiedSprite, nullptr);
    ASSERT_TRUE(copiedSprite->sprite.has_value());
    EXPECT_EQ(copiedSprite->sprite->name, "mark");
    EXPECT_EQ(copiedSprite->sprite->texture, sheet);
    const auto* copiedLine = copy->GetComponentInChildren<LineRenderer>();
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_EQ(copiedLine->sharedMaterial(), dashes);
}

TEST_F(RenderAssetsTest, DumpNamesLoadedAssetsByPath) {
    Put("Material/Lak.mat.xml", R"(<material shader="Polish"/>)");
    GameObject* go = GameObject::Create("Nail");
    auto& filter = go->AddComponent<MeshFilter>();
    // This mesh never came from a file, so it has no path to print and the dump falls back to its
    // quoted name. The material below is loaded and prints as its bare path.
    filter.sharedMesh = std::make_shared<Mesh>("Nail shape");
    auto& renderer = go->AddComponent<MeshRenderer>();
    // emplace_back adds an empty pointer and returns a reference to it, which Resolve fills in
    // place. That reference holds only until the vector grows, so it isn't kept. The error
    // argument may be null when no message is wanted.
    ASSERT_TRUE(AssetRefField(renderer.materials.emplace_back()).Resolve("Material/Lak", nullptr));

    EXPECT_EQ(FieldDump::Dump(filter), "MeshFilter\n  sharedMesh: 'Nail shape'\n");
    // Only the materials lines are compared, so the renderer's other fields can change without
    // breaking this test.
    EXPECT_NE(FieldDump::Dump(renderer).find("  materials: [1]\n    [0]: Material/Lak\n"),
              std::string::npos)
        << FieldDump::Dump(renderer);
}

} // namespace
