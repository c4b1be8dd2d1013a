#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/GraphicsDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class GlDevice;
class Material;
class Mesh;
class RenderTexture;
class Texture2D;

// The pieces the contact sheets share: meshes and pictures read back from the generated
// folder, a renderer drawing parts at twice the size and averaging down, and sheets of tiles.

struct Part {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    Matrix4x4 world = Matrix4x4::identity();
    int subMesh = 0;
};

struct View {
    Vector3 position;
    Quaternion rotation;
    float fov = 30;
};

class Loader {
public:
    explicit Loader(std::string root) : root_(std::move(root)) {}

    std::shared_ptr<Mesh> MeshAt(const std::string& path) const;
    std::shared_ptr<Texture2D> TextureAt(const std::string& path) const;
    // A picture by its path under the generated folder, with extension.
    std::shared_ptr<Texture2D> PictureFile(const std::string& path) const;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

std::shared_ptr<Material> MakeMaterial(const char* shader, Color color);
std::shared_ptr<Texture2D> Solid(int size, Color32 c);
// World matrices of the nodes in a "<model>.nodes.xml"; a name met again is keyed
// "<parent>/<name>".
std::map<std::string, Matrix4x4> NodeWorlds(const std::string& file);
View Orbit(Vector3 target, float distance, float yaw, float pitch, float fov);

// The salon key light of the design scene's "Directional light".
SceneLighting SalonLighting();

class SheetRenderer {
public:
    SheetRenderer(GlDevice& device, int width, int height);

    std::vector<Color32> Draw(const std::vector<Part>& parts, const View& view, Color background,
                              const SceneLighting& lighting = SalonLighting());

private:
    std::vector<Color32> Downsample(const std::vector<Color32>& big) const;

    GlDevice& device_;
    int width_, height_;
    std::shared_ptr<RenderTexture> target_;
};

struct Sheet {
    int columns, tile;
    std::vector<std::vector<Color32>> tiles;

    void Save(const std::string& file, int tileHeight) const;
    static void WritePng(const std::string& file, int w, int h, const std::vector<Color32>& px);
};

// A picture of w x h scaled to tw x th by averaging the pixels each target pixel covers.
std::vector<Color32> ScaleDown(const std::vector<Color32>& px, int w, int h, int tw, int th);
