/*
 * Checks that sprites named by path in scene XML reach the Image and Button components, and that a
 * path which cannot be resolved makes the whole load fail. The fixture registers the render assets
 * and UI components and sets the assets path before a test parses its text, since the reader has
 * to turn tags into components and paths into textures. Results are then looked up by object name.
 */
#include "platform/io/Application.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFileReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ImageSpriteTest : public ::testing::Test {
protected:
    ImageSpriteTest() {
        RegisterRenderAssets();
        RegisterUiComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
    }
    // The assets path is static state, so it would otherwise carry over into the next test.
    ~ImageSpriteTest() override { Application::SetAssetsPath(""); }

    Runtime runtime;
    // Bound to a scene that runtime creates, so runtime must stay declared first.
    Scene& scene = runtime.CreateScene("Test", 0);
};

TEST_F(ImageSpriteTest, SceneFileSetsImageAndSwapSpritesByPath) {
    const std::string text = R"(<scene name="S">
  <object name="Icon">
    <RectTransform/>
    <Image sprite="Texture/DevScene/BlankGlitter"/>
    <Button transition="2">
      <spriteState pressedSprite="Texture/DevScene/BlankPainting"/>
    </Button>
  </object>
  <object name="Plain"><RectTransform/><Image/></object>
</scene>)";
    ASSERT_TRUE(SceneFileReader::LoadText(text, "sprites.xml", scene));
    const Image* icon = GameObject::Find("Icon")->GetComponent<Image>();
    ASSERT_TRUE(icon->sprite.has_value());
    EXPECT_EQ(icon->sprite->name, "BlankGlitter");
    ASSERT_NE(icon->sprite->texture, nullptr);
    EXPECT_EQ(icon->sprite->texture->width(), 256);
    const Button* button = GameObject::Find("Icon")->GetComponent<Button>();
    ASSERT_TRUE(button->spriteState.pressedSprite.has_value());
    EXPECT_EQ(button->spriteState.pressedSprite->name, "BlankPainting");
    EXPECT_FALSE(button->spriteState.highlightedSprite.has_value());
    EXPECT_FALSE(GameObject::Find("Plain")->GetComponent<Image>()->sprite.has_value());
}

TEST_F(ImageSpriteTest, AMissingSpriteFailsTheFile) {
    const std::string text = "<scene name=\"S\">\n<object name=\"Icon\"><RectTransform/>\n"
                             "<Image sprite=\"Texture/Nope\"/></object></scene>";
    std::vector<SceneFileError> errors;
    EXPECT_FALSE(SceneFileReader::LoadText(text, "sprites.xml", scene, &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(GameObject::Find("Icon"), nullptr);
}

} // namespace
