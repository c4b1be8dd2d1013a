/*
 * Checks that one registration call makes the scene components creatable by name and the render
 * asset types resolvable. The first test creates components on an inactive object and looks each
 * one up again, so name and C++ type are compared in both directions, while a log capture watches
 * for errors. The second test only asks whether resolvers exist and loads no asset. Both register
 * for themselves, so neither depends on the other having run, which relies on registration being
 * repeatable.
 */
#include "game/core/GameComponents.h"

#include "platform/log/Debug.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

namespace {

TEST(GameComponentsTest, EveryRegisteredNameCreatesItsComponent) {
    LogCapture cap;
    RegisterAllComponents();
    RegisterAllComponents(); // a second call changes nothing and complains about nothing
    EXPECT_TRUE(cap.Messages(LogType::Error).empty());

    Runtime runtime;
    runtime.CreateScene("Registry", 0);
    // Inactive, so the components wake for nothing: this checks the names, not the game.
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    for (const char* name : {"Camera", "MeshFilter", "MeshRenderer", "SpriteRenderer",
                             "LineRenderer", "Light", "MeshCollider", "BoxCollider", "EventSystem",
                             "RotacijaRuke", "DoOnMainThread", "Farbanje", "FarbanjeManager"}) {
        Component* created = ComponentRegistry::Create(*holder, name);
        // Fatal, because the next lines dereference the pointer.
        ASSERT_NE(created, nullptr) << name;
        const ComponentType* type = ComponentRegistry::TypeOf(*created);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->name, name);
        EXPECT_EQ(type->type, std::type_index(typeid(*created))) << name;
    }
    // The capture has been open since before registration, so this covers creation too. gtest
    // evaluates the streamed text only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(cap.Messages(LogType::Error).empty()) << cap.Messages(LogType::Error).front();
}

TEST(GameComponentsTest, RenderAssetResolversComeWithTheComponents) {
    RegisterAllComponents();
    for (std::type_index type :
         {std::type_index(typeid(Material)), std::type_index(typeid(Texture2D)),
          std::type_index(typeid(Sprite))}) {
        EXPECT_TRUE(AssetResolvers::Has(type)) << AssetResolvers::TypeName(type);
    }
}

} // namespace
