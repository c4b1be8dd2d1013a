/*
 * Gives rendering tests a runtime with one scene, a small fixed screen, and helpers that build
 * cameras, quads and materials. A test class inherits the fixture, installs a renderer on the
 * runtime, places objects and then steps the runtime to get a frame. The object helpers return
 * references to the new components, so a test can still change settings before that step.
 */
#pragma once

#include "GlTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>

// A runtime with one scene and builders for the usual test objects.
class SceneFixture {
public:
    // The screen size is static and outlives a test, so the destructor restores the default. 64 x
    // 48 has an aspect of 4:3, so an orthographicSize of 1 shows x from about -1.33 to 1.33.
    SceneFixture() { Screen::SetSize(64, 48); }
    ~SceneFixture() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // At z = -10 looking along +z; orthographic, showing y from -1 to 1 (x by the aspect).
    Camera& MakeCamera(const std::string& name, float depth, int cullingMask = -1) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({0, 0, -10});
        Camera& camera = go->AddComponent<Camera>();
        camera.depth = depth;
        camera.cullingMask = cullingMask;
        camera.orthographic = true;
        camera.orthographicSize = 1.0f;
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Color::black();
        return camera;
    }

    MeshRenderer& MakeQuadObject(const std::string& name, Vector3 position, float size,
                                 std::shared_ptr<Material> material, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        // The mesh gets the object's name, so a test can recognise its draw by meshName.
        go->AddComponent<MeshFilter>().sharedMesh = MakeQuad({0, 0, 0}, size, name.c_str());
        auto& renderer = go->AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    static std::shared_ptr<Material> Colored(const std::string& shader, Color color,
                                             int queue = Material::kGeometryQueue,
                                             const std::string& name = "") {
        auto material = std::make_shared<Material>(shader);
        material->name = name;
        material->SetColor(color);
        material->renderQueue = queue;
        return material;
    }

    Runtime runtime;
    // Must stay below runtime: members are initialised in declaration order, and this initialiser
    // calls into it.
    Scene& scene = runtime.CreateScene("Render", 0);
};
