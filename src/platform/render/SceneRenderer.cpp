/*
 * Draws a frame by walking the scenes once and then replaying the result for each camera.
 * CollectSources gathers the visible renderers with their world matrices and picks the key light.
 * RenderCamera then filters them by layer, and AddItems turns each into draw items, dropping what
 * lies outside the frustum. The items are sorted, the opaque ones may cast shadows, and all go to
 * the device between BeginFrame and EndFrame. The member vectors are scratch space shared by these
 * steps, so Render must not be entered again while it runs.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace {

// Queues up to this one are opaque.
constexpr int kLastOpaqueQueue = 2500;

SceneRenderer* g_current = nullptr;

// Gives the axis-aligned box around the transformed local box. Each half-axis is transformed on
// its own and the absolute parts are summed, so rotation and negative scale cannot shrink it:
// extents (1, 1, 1) turned 45 degrees about y become about (1.41, 1, 1.41).
Bounds WorldBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    const Vector3 x = m.MultiplyVector({e.x, 0, 0});
    const Vector3 y = m.MultiplyVector({0, e.y, 0});
    const Vector3 z = m.MultiplyVector({0, 0, e.z});
    const Vector3 extents{std::fabs(x.x) + std::fabs(y.x) + std::fabs(z.x),
                          std::fabs(x.y) + std::fabs(y.y) + std::fabs(z.y),
                          std::fabs(x.z) + std::fabs(y.z) + std::fabs(z.z)};
    Bounds b;
    b.center = c;
    b.extents = extents;
    return b;
}

// Rounds the edges and takes the size from them, so cameras sharing an edge neither overlap nor
// leave a gap. For the middle third of 1280 pixels, 426.67 to 853.33 becomes 427 to 853, width
// 426; rounding the width itself would give 427 and run one pixel into the next camera.
PixelRect ViewportOf(const Camera& camera) {
    const Rect r = camera.pixelRect();
    const int x0 = Mathf::RoundToInt(r.xMin());
    const int y0 = Mathf::RoundToInt(r.yMin());
    return {x0, y0, Mathf::RoundToInt(r.xMax()) - x0, Mathf::RoundToInt(r.yMax()) - y0};
}

bool Drawn(const Renderer& renderer) {
    return renderer.enabled() && renderer.gameObject().activeInHierarchy();
}

std::vector<Scene*> ScenesToDraw(Runtime& runtime) {
    // This is a copy, so adding the extra scene leaves the runtime's own list alone.
    std::vector<Scene*> scenes = runtime.loadedScenes();
    scenes.push_back(&runtime.dontDestroyOnLoadScene());
    return scenes;
}

Matrix4x4 LocalTrs(const Transform& t) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

} // namespace

// The six planes of a camera's view volume, normals pointing inwards.
struct SceneRenderer::Frustum {
    // Each plane holds its normal in xyz and its offset in w; a point p is on the inner side when
    // dot(xyz, p) + w is not negative.
    std::array<Vector4, 6> planes;

    explicit Frustum(const Matrix4x4& viewProjection) {
        const Vector4 r0 = viewProjection.GetRow(0);
        const Vector4 r1 = viewProjection.GetRow(1);
        const Vector4 r2 = viewProjection.GetRow(2);
        const Vector4 r3 = viewProjection.GetRow(3);
        // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Written with
        // matrix rows, x >= -w becomes (r3 + r0) · p >= 0, which is the first plane. The planes
        // are not normalised, which is fine because Sees only looks at the sign.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }

    // A box with no size is a mesh whose bounds were never computed: it is always drawn.
    bool Sees(const Bounds& box) const {
        if (box.extents == Vector3::zero()) {
            return true;
        }
        for (const Vector4& p : planes) {
            const Vector3 n = p.xyz();
            // The reach is how far the box extends along the normal. With normal (1, 0, 0) and w =
            // 1, a box centred at x = -3 with extent 1 gives -3 + 1 + 1 = -1 and is out; with
            // extent 2 it gives 0 and is kept. A box near a corner of the volume may pass although
            // it is outside, which costs a draw but loses nothing.
            const float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y +
                                std::fabs(n.z) * box.extents.z;
            if (Vector3::Dot(n, box.center) + p.w + reach < 0.0f) {
                return false;
            }
        }
        return true;
    }
};

// An object on the way down from a root; its world matrix is made when a renderer at or under it
// needs it, from its parent's the way Transform::localToWorldMatrix chains them.
struct SceneRenderer::Ancestor {
    const Transform* transform = nullptr;
    Matrix4x4 toWorld;
    bool known = false;
};

// A renderer that is on, gathered once per frame.
struct SceneRenderer::Source {
    Renderer* renderer = nullptr;
    int layer = 0;
    Matrix4x4 localToWorld;
};

// One draw of one sub-mesh for one camera. It shares ownership of the mesh, which keeps a line's
// freshly built strip alive until it is drawn; the material is only borrowed.
struct SceneRenderer::Item {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 localToWorld;
    int queue = 0;
    int sortingOrder = 0;
    // Comparable only between items of the same camera, since AddItems measures it differently for
    // orthographic and perspective ones.
    float distance = 0.0f;

    bool opaque() const { return queue <= kLastOpaqueQueue; }
};

namespace {

// Takes its arguments as auto because Item is private to SceneRenderer and cannot be named here.
// Sorting order counts only among transparent items: order 0 in queue 3500 draws before order 1 in
// queue 3000. Equal items give false both ways, as the sort requires.
bool DrawsBefore(const auto& a, const auto& b) {
    if (a.opaque() != b.opaque()) {
        return a.opaque();
    }
    if (a.opaque()) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
}

} // namespace

SceneRenderer::SceneRenderer(GraphicsDevice& device) : device_(device) {
    g_current = this;
}

SceneRenderer::~SceneRenderer() {
    // The hook captures this, so it must not outlive the renderer. The pointer is compared with
    // the current runtime before it is used, because the runtime may already be gone.
    if (installedIn_ != nullptr && Runtime::Current() == installedIn_) {
        installedIn_->SetRenderHook({});
    }
    // A newer renderer may have taken over; destroying an older one must not clear it.
    if (g_current == this) {
        g_current = nullptr;
    }
}

SceneRenderer* SceneRenderer::Current() {
    return g_current;
}

void SceneRenderer::Install(Runtime& runtime) {
    runtime.SetRenderHook([this] { Render(); });
    installedIn_ = &runtime;
}

bool SceneRenderer::ReadPixels(const RenderTexture* source, const PixelRect& rect, Texture2D& dest,
                               int destX, int destY) {
    return device_.ReadPixels(source, rect, dest, destX, destY);
}

void SceneRenderer::Render() {
    lastFrame_ = {};
    device_.BeginFrame();
    SceneLighting lighting;
    lighting.ambientSky = ambientSky;
    lighting.ambientGround = ambientGround;
    lighting.rimTint = rimTint;
    // Must come before the cameras: it fills both the source list and the key light that they all
    // share.
    CollectSources(lighting);
    for (Camera* camera : Camera::allCameras()) {
        RenderCamera(*camera, lighting);
    }
    sources_.clear();
    if (overlay_) {
        overlay_();
    }
    device_.EndFrame();
}

// Renderers that are on, and the brightest active light: one walk down each root's active
// objects (the order GetHierarchy gives), world matrices made once per object that needs one.
void SceneRenderer::CollectSources(SceneLighting& lighting) {
    sources_.clear();
    Runtime* runtime = Runtime::Current();
    // Without a runtime there is nothing to collect, but the cameras still run and clear their
    // targets.
    if (runtime == nullptr) {
        return;
    }
    const Light* key = nullptr;
    for (Scene* scene : ScenesToDraw(*runtime)) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->activeInHierarchy()) {
                CollectFrom(*root, 0, key);
            }
        }
    }
    if (key != nullptr) {
        lighting.hasKeyLight = true;
        lighting.keyDirection = key->transform().forward();
        lighting.keyColor = key->color;
        lighting.keyIntensity = key->intensity;
    }
}

// Visits an object before its children. path_[depth] describes the object being visited and the
// slots below it its ancestors; a sibling later overwrites the same slot.
void SceneRenderer::CollectFrom(GameObject& object, std::size_t depth, const Light*& key) {
    const Transform& t = object.transform();
    if (path_.size() <= depth) {
        path_.resize(depth + 1);
    }
    // Resetting known is essential, or this object would inherit the matrix of the last one
    // visited at this depth.
    path_[depth] = {&t, Matrix4x4(), false};
    for (std::size_t i = 0; Renderer* renderer = object.NthComponent<Renderer>(i); ++i) {
        if (Drawn(*renderer)) {
            // The matrix is copied into the source, because the slot is reused and path_ may move
            // when a deeper object makes it grow.
            sources_.push_back({renderer, object.layer(), WorldMatrix(depth)});
        }
    }
    for (std::size_t i = 0; const Light* light = object.NthComponent<Light>(i); ++i) {
        // The strict comparison keeps the first light found on a tie: with intensities 1, 2, 2 the
        // second light wins.
        if (light->isActiveAndEnabled() && (key == nullptr || light->intensity > key->intensity)) {
            key = light;
        }
    }
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        // The parents are known to be active here, so the child's own flag is enough; an inactive
        // child cuts off its whole subtree.
        if (child.activeSelf()) {
            CollectFrom(child, depth + 1, key);
        }
    }
}

// Works up to the nearest ancestor whose matrix is known, then multiplies back down, parent on the
// left. A first renderer at depth 3 computes four matrices; a sibling visited next computes only
// its own.
const Matrix4x4& SceneRenderer::WorldMatrix(std::size_t depth) {
    if (!path_[depth].known) {
        const Matrix4x4 local = LocalTrs(*path_[depth].transform);
        path_[depth].toWorld = depth == 0 ? local : WorldMatrix(depth - 1) * local;
        path_[depth].known = true;
    }
    return path_[depth].toWorld;
}

void SceneRenderer::RenderCamera(Camera& camera, const SceneLighting& lighting) {
    RenderPass pass;
    pass.target = camera.targetTexture;
    pass.viewport = ViewportOf(camera);
    // A camera with no pixels is left out entirely: no clear, no pass and no count in the frame's
    // statistics.
    if (pass.viewport.empty()) {
        return;
    }
    const CameraClearFlags flags = camera.clearFlags;
    // Without a sky to draw, a sky camera clears to its background colour.
    pass.clearColor = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
    pass.clearDepth = flags != CameraClearFlags::Nothing;
    pass.backgroundColor = camera.backgroundColor;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.cameraPosition = camera.transform().position();
    pass.lighting = lighting;

    // Projection times view maps world space to clip space, so the planes come out in world space,
    // as the bounds in AddItems are.
    const Frustum frustum(pass.projection * pass.view);
    std::vector<Item>& items = items_;
    items.clear();
    for (const Source& source : sources_) {
        // The mask has one bit per layer: layer 3 is tested with 1 << 3 = 8.
        if ((camera.cullingMask & (1 << source.layer)) != 0) {
            AddItems(source, camera, frustum, items);
        }
    }
    // A stable sort leaves equal items in hierarchy order, so draws at the same distance do not
    // swap places from frame to frame.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return DrawsBefore(a, b); });

    // The screen's perspective cameras see the key light's shadow, cast by what they show.
    if (lighting.hasKeyLight && !camera.targetTexture && !camera.orthographic) {
        casters_.clear();
        for (const Item& item : items) {
            if (item.opaque()) {
                casters_.push_back({item.mesh, item.subMesh, item.material, item.localToWorld});
            }
        }
        // The casters are handed over before BeginPass opens this camera's pass.
        device_.CastShadows(lighting, casters_);
        casters_.clear();
    }
    device_.BeginPass(pass);
    for (const Item& item : items) {
        device_.Draw({item.mesh, item.subMesh, item.material, item.localToWorld});
    }
    ++lastFrame_.cameras;
    lastFrame_.draws += static_cast<int>(items.size());
    items.clear();
}

SceneRenderer::Kind SceneRenderer::KindOf(const Renderer& renderer) {
    // typeid of the reference gives the concrete type. Type information lives as long as the
    // program, so its address can be kept as a key.
    const std::type_info* type = &typeid(renderer);
    for (const auto& [known, kind] : kinds_) {
        if (known == type) {
            return kind;
        }
    }
    Kind kind = Kind::Other;
    // These casts also accept derived classes, and AddItems relies on the answer for its
    // static_cast. A class that none of them matches is remembered as Other and draws nothing.
    if (dynamic_cast<const SpriteRenderer*>(&renderer) != nullptr) {
        kind = Kind::Sprite;
    } else if (dynamic_cast<const LineRenderer*>(&renderer) != nullptr) {
        kind = Kind::Line;
    } else if (dynamic_cast<const MeshRenderer*>(&renderer) != nullptr) {
        kind = Kind::Mesh;
    } else if (dynamic_cast<const SkinnedMeshRenderer*>(&renderer) != nullptr) {
        kind = Kind::Skinned;
    }
    kinds_.emplace_back(type, kind);
    return kind;
}

// The draws of one renderer for one camera: one per material, sub-mesh i with material i and
// the materials beyond the last sub-mesh drawing it again.
void SceneRenderer::AddItems(const Source& source, const Camera& camera, const Frustum& frustum,
                             std::vector<Item>& items) {
    Renderer& renderer = *source.renderer;
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 localToWorld = source.localToWorld;
    std::vector<const Material*>& materials = materials_;
    materials.clear();
    switch (KindOf(renderer)) {
    case Kind::Sprite: {
        auto& sprite = static_cast<SpriteRenderer&>(renderer);
        mesh = sprite.GetQuad();
        // Filling the list here, even with null, keeps the renderer's own materials from being
        // used below.
        materials.push_back(sprite.GetDrawMaterial());
        break;
    }
    case Kind::Line: {
        const Transform& eye = camera.transform();
        // The strip depends on the eye, so it is built anew for each camera.
        mesh = static_cast<LineRenderer&>(renderer).BuildMesh(eye.position(), eye.forward(),
                                                              camera.orthographic);
        localToWorld = Matrix4x4::identity(); // the strip is built in world space
        break;
    }
    case Kind::Mesh: {
        const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
        mesh = filter != nullptr ? filter->sharedMesh : nullptr;
        break;
    }
    case Kind::Skinned:
        // In the renderer's space, like a filter's mesh.
        mesh = static_cast<SkinnedMeshRenderer&>(renderer).GetSkinnedMesh();
        break;
    case Kind::Other:
        break;
    }
    if (materials.empty()) {
        for (const auto& material : renderer.materials) {
            materials.push_back(material.get());
        }
    }
    if (!mesh || mesh->vertexCount() == 0 || mesh->subMeshCount() == 0) {
        return;
    }
    const Bounds bounds = WorldBounds(mesh->bounds(), localToWorld);
    if (!frustum.Sees(bounds)) {
        // Counted per camera, so a renderer missed by two cameras adds two.
        ++lastFrame_.culled;
        return;
    }
    const Vector3 eye = camera.transform().position();
    // Orthographic depth is measured along the view direction. For perspective the squared
    // distance is enough, since it sorts the same: 3 and 5 become 9 and 25.
    const float distance = camera.orthographic
                               ? Vector3::Dot(bounds.center - eye, camera.transform().forward())
                               : (bounds.center - eye).sqrMagnitude();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // An empty slot draws nothing but still uses up its index, so later materials keep their
        // sub-meshes.
        if (materials[i] == nullptr) {
            continue;
        }
        Item item;
        item.mesh = mesh;
        // Three materials on two sub-meshes draw 0, 1 and 1 again. With fewer materials than
        // sub-meshes, the remaining sub-meshes are not drawn.
        item.subMesh = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
        item.material = materials[i];
        item.localToWorld = localToWorld;
        item.queue = materials[i]->renderQueue;
        item.sortingOrder = renderer.sortingOrder;
        item.distance = distance;
        items.push_back(std::move(item));
    }
}
