/*
 * Checks when a renderer works on a shared material and when on its own copy. Asking for
 * material() swaps the shared one for a private copy, while sharedMaterial() just returns what is
 * in use.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RendererTest : public ::testing::Test {
protected:
    // The runtime and scene come first because the initializers below create game objects.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Renderers", 0);
    std::shared_ptr<Material> polish = [] {
        auto m = std::make_shared<Material>("Polish");
        m->name = "Polish";
        return m;
    }();
    MeshRenderer& nail1 = GameObject::Create("Nail1")->AddComponent<MeshRenderer>();
    MeshRenderer& nail2 = GameObject::Create("Nail2")->AddComponent<MeshRenderer>();
};

TEST_F(RendererTest, MaterialIsAnOwnCopyMadeOnce) {
    nail1.SetSharedMaterial(polish);
    nail2.SetSharedMaterial(polish);

    // The first call copies polish and puts the copy in its place, so recolouring it leaves polish
    // and nail2 alone.
    const auto own = nail1.material();
    ASSERT_NE(own, polish);
    EXPECT_EQ(own->name, "Polish (Instance)");
    EXPECT_EQ(nail1.material(), own); // no second copy
    EXPECT_EQ(nail1.sharedMaterial(), own);

    own->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(polish->color(), Color::white());
    EXPECT_EQ(nail2.sharedMaterial(), polish);
}

TEST_F(RendererTest, ReplacingTheSharedMaterialMakesTheNextCopyFromIt) {
    nail1.SetSharedMaterial(polish);
    const auto first = nail1.material();
    auto glitter = std::make_shared<Material>("Glitter");
    glitter->name = "Glitter";
    // Setting a shared material also ends the claim to the earlier copy; otherwise material()
    // would hand out glitter itself.
    nail1.SetSharedMaterial(glitter);
    EXPECT_EQ(nail1.sharedMaterial(), glitter);
    const auto second = nail1.material();
    EXPECT_NE(second, glitter);
    EXPECT_EQ(second->name, "Glitter (Instance)");
}

TEST_F(RendererTest, AssignedMaterialCountsAsOwnAndEmptyRendererHasNone) {
    EXPECT_EQ(nail1.material(), nullptr);
    // SetMaterial takes the material as the renderer's own, so the next material() returns it
    // without copying.
    nail1.SetMaterial(polish);
    EXPECT_EQ(nail1.material(), polish);
    ASSERT_EQ(nail1.materials.size(), 1u);
}

} // namespace
