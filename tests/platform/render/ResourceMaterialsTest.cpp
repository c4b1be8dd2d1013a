/*
 * Writes small .mat.xml files into a temporary Resources folder and checks what the material
 * loader makes of them. Good files are loaded through Resources::Load, which caches by path and
 * logs its errors. Faulty ones mostly go through ResourceMaterials::LoadMaterial, which hands the
 * message back in a string, so the exact text with file and line can be compared. The asset path
 * and caches are shared by all tests, so the fixture resets them before and after.
 */
#include "platform/render/ResourceMaterials.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/Texture2D.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ResourceMaterialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetAssetsPath(assets.Path().string());
        Resources::ClearSearchRoots();
        ResourceTextures::ClearCache();
        ResourceMaterials::ClearCache();
    }
    void TearDown() override {
        ResourceMaterials::ClearCache();
        ResourceTextures::ClearCache();
        Application::SetAssetsPath("");
    }

    // Returns the full path of the written file, because error messages start with it.
    std::string Put(const std::string& rel, std::string_view text) const {
        const std::string file = assets / ("Resources/" + rel);
        File::CreateDirectory(Path::GetDirectoryName(file));
        File::WriteAllTextAtomic(file, text);
        return file;
    }

    void PutPng(const std::string& rel) const {
        const auto png = Texture2D(4, 2).EncodeToPNG();
        // The length is given explicitly because PNG data may contain zero bytes.
        Put(rel, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }

    TempDir assets;
};

TEST_F(ResourceMaterialsTest, LoadsShaderQueueAndPropertiesAndSharesTheMaterial) {
    PutPng("Texture/Lak.png");
    Put("Material/Lak_regular.mat.xml", R"(<material shader="Polish" queue="3000">
  <texture name="_MainTex" path="Texture/Lak" offset="0.25 0" scale="2 1E-05"/>
  <texture name="_Mask"/>
  <color name="_Color" value="1 0.5 0.5 1"/>
  <float name="_Gloss" value="0.8"/>
</material>)");

    const auto material = Resources::Load<Material>("Material/Lak_regular");
    ASSERT_NE(material, nullptr);
    // The name is the last part of the path without .mat.xml, not something read from the file.
    EXPECT_EQ(material->name, "Lak_regular");
    EXPECT_EQ(material->shader, "Polish");
    EXPECT_EQ(material->renderQueue, 3000);
    EXPECT_EQ(material->mainTexture(), ResourceTextures::LoadTexture("Texture/Lak"));
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.25f, 0.0f));
    // The scale in the file is written as 1E-05, so numbers with an exponent must be understood
    // here, unlike in the queue attribute.
    EXPECT_EQ(material->mainTextureScale(), Vector2(2.0f, 1e-5f));
    // A texture element without a path still declares the property, with a null texture.
    // HasProperty is what tells this from a property that was never mentioned.
    EXPECT_TRUE(material->HasProperty("_Mask"));
    EXPECT_EQ(material->GetTexture("_Mask"), nullptr);
    EXPECT_EQ(material->color(), Color(1, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(material->GetFloat("_Gloss"), 0.8f);

    EXPECT_EQ(Resources::Load<Material>("Material/Lak_regular"), material) << "cached per path";
    ResourceMaterials::ClearCache();
    // The old material is still held by the local pointer, so the newly loaded one can't land at
    // the same address and the comparison is reliable.
    EXPECT_NE(Resources::Load<Material>("Material/Lak_regular"), material);
}

TEST_F(ResourceMaterialsTest, LeftOutAttributesTakeTheDefaults) {
    Put("Material/Plain.mat.xml", "<material/>");
    const auto material = Resources::Load<Material>("Material/Plain");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, "Standard");
    EXPECT_EQ(material->renderQueue, Material::kGeometryQueue);
    EXPECT_EQ(material->color(), Color::white());
}

TEST_F(ResourceMaterialsTest, FaultyFilesGiveNoMaterialAndNameFileAndLine) {
    struct Case {
        const char* body; // after a first line "<material>"
        const char* error;
    };
    // Numbers must be complete and finite, with a point as the decimal mark, and lists must have
    // the exact length: three or five values for a colour both fail.
    const std::vector<Case> cases = {
        {"<float name=\"_Gloss\" value=\"0,8\"/>", "value '0,8' is not a number"},
        {"<float name=\"_Gloss\" value=\"\"/>", "value '' is not a number"},
        {"<float name=\"_Gloss\" value=\"nan\"/>", "value 'nan' is not a number"},
        {"<color name=\"_Color\" value=\"1 0.5 0.5\"/>", "value '1 0.5 0.5' is not 4 numbers"},
        {"<color name=\"_Color\" value=\"1 0.5 0.5 1 0\"/>",
         "value '1 0.5 0.5 1 0' is not 4 numbers"},
        {"<texture name=\"_MainTex\" scale=\"1x1\"/>", "scale '1x1' is not 2 numbers"},
        {"<texture name=\"_MainTex\" path=\"Texture/Missing\"/>",
         "texture 'Texture/Missing' not found"},
        {"<float value=\"1\"/>", "<float> needs a name"},
        {"<vector name=\"_V\" value=\"1\"/>", "unknown element <vector>"},
        {"<float name=\"_Gloss\" value=\"1\">", "Start-end tags mismatch"},
    };
    for (const Case& c : cases) {
        // The cases rewrite one and the same path, so the cache is emptied to make the loader read
        // the new text.
        ResourceMaterials::ClearCache();
        const std::string file = Put("Material/Bad.mat.xml",
                                     std::string("<material>\n\n  ") + c.body + "\n</material>\n");
        std::string error;
        EXPECT_EQ(ResourceMaterials::LoadMaterial("Material/Bad", &error), nullptr) << c.body;
        const std::string line =
            c.error == std::string("Start-end tags mismatch") ? ":4: " : ":3: ";
        EXPECT_EQ(error, file + line + c.error) << c.body;
    }

    Put("Material/Queue.mat.xml", "<material queue=\"3e3\"/>");
    // The capture must exist before the loads below, since Resources::Load returns just null and
    // reports the reason in the log. The value 3e3 is a number but not written as an integer, so
    // it is refused.
    LogCapture cap;
    EXPECT_EQ(Resources::Load<Material>("Material/Queue"), nullptr);
    EXPECT_TRUE(cap.Contains(
        LogType::Error, "Resources: " + (assets / "Resources/Material/Queue.mat.xml").string() +
                            ":1: queue '3e3' is not an integer"));
    EXPECT_EQ(Resources::Load<Material>("Material/Missing"), nullptr);
    EXPECT_TRUE(cap.Contains(LogType::Error, "Resources: no material 'Material/Missing'"));
}

} // namespace
