/*
 * Supplies the loading, drawing and sheet making that the previews are built from. Loader and
 * NodeWorlds read files and throw on failure, so their callers get usable results without
 * checking. SheetRenderer::Draw takes Parts and a View, renders them at double size into its own
 * target, reads the pixels back and averages them down. The resulting pixel vectors either go
 * straight to Sheet::WritePng or are collected as tiles and laid out by Sheet::Save.
 */
#include "PreviewRendering.h"

#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

std::shared_ptr<Mesh> Loader::MeshAt(const std::string& path) const {
    std::string error;
    const auto bytes = File::ReadAllBytes(root_ + "/Resources/" + path + ".mesh", &error);
    if (!bytes)
        throw std::runtime_error(error);
    std::shared_ptr<Mesh> m = DecodeMesh(*bytes, &error);
    // The decoder's message doesn't have to name the file, so the path is put in front.
    if (!m)
        throw std::runtime_error(path + ": " + error);
    return m;
}

std::shared_ptr<Texture2D> Loader::TextureAt(const std::string& path) const {
    return PictureFile("Resources/" + path + ".png");
}

std::shared_ptr<Texture2D> Loader::PictureFile(const std::string& path) const {
    std::string error;
    const auto bytes = File::ReadAllBytes(root_ + "/" + path, &error);
    if (!bytes)
        throw std::runtime_error(error);
    auto t = std::make_shared<Texture2D>(1, 1);
    if (!t->LoadImage(*bytes))
        throw std::runtime_error("bad picture " + path);
    return t;
}

std::shared_ptr<Material> MakeMaterial(const char* shader, Color color) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor(color);
    return m;
}

std::shared_ptr<Texture2D> Solid(int size, Color32 c) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size) * size, c));
    t->Apply();
    return t;
}

// Relies on parents being listed before children: each world matrix is the parent's finished one
// times the local one. A node whose parent isn't found counts as a root.
std::map<std::string, Matrix4x4> NodeWorlds(const std::string& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        throw std::runtime_error("cannot read " + file);
    std::map<std::string, Matrix4x4> worlds;
    for (auto n : doc.child("nodes").children("node")) {
        auto f = [&n](const char* a) { return n.attribute(a).as_float(); };
        const Matrix4x4 local = Matrix4x4::TRS({f("px"), f("py"), f("pz")},
                                               Quaternion(f("rx"), f("ry"), f("rz"), f("rw")),
                                               {f("sx"), f("sy"), f("sz")});
        const std::string parent = n.attribute("parent").value();
        const auto it = worlds.find(parent);
        const Matrix4x4 world = it == worlds.end() ? local : it->second * local;
        // Several foot nodes share the name "Mesh"; keep them apart by their parent.
        std::string name = n.attribute("name").value();
        // The first "Mesh" keeps its plain name; a later one under Leg_Toe_Thumb02_R becomes
        // "Leg_Toe_Thumb02_R/Mesh". A further repeat under the same parent would overwrite that
        // entry.
        if (worlds.count(name))
            name = parent + "/" + name;
        worlds[name] = world;
    }
    return worlds;
}

// Steps back from the target along the view direction, so the target stays in the middle of the
// picture at any angle. With yaw and pitch 0, distance 17 and target (-0.3, -1.8, 0.2) the camera
// is at (-0.3, -1.8, -16.8), looking along +z.
View Orbit(Vector3 target, float distance, float yaw, float pitch, float fov) {
    const Quaternion rot = Quaternion::Euler(pitch, yaw, 0);
    return View{target - rot * Vector3(0, 0, distance), rot, fov};
}

SceneLighting SalonLighting() {
    SceneLighting l;
    l.hasKeyLight = true;
    l.keyDirection = Quaternion::Euler(50, -30, 0) * Vector3(0, 0, 1);
    l.keyColor = Color(1.0f, 0.96f, 0.92f, 1.0f);
    l.keyIntensity = 1.15f;
    return l;
}

SheetRenderer::SheetRenderer(GlDevice& device, int width, int height)
    : device_(device), width_(width), height_(height),
      target_(std::make_shared<RenderTexture>(width * 2, height * 2, 24)) {}

// The frame has a fixed order: shadows are cast before the pass begins, parts are drawn by queue,
// and the pixels are read only after the frame has ended. The result is width x height and opaque,
// whatever alpha the background has.
std::vector<Color32> SheetRenderer::Draw(const std::vector<Part>& parts, const View& view,
                                         Color background, const SceneLighting& lighting) {
    RenderPass pass;
    pass.target = target_;
    pass.viewport = PixelRect{0, 0, width_ * 2, height_ * 2};
    pass.clearColor = pass.clearDepth = true;
    pass.backgroundColor = background;
    // Read from right to left: move the camera to the origin, undo its rotation, then flip z,
    // because a View looks along +z while GL looks along -z. From a camera at z = -17 the world
    // origin becomes z = 17 and then -17, in front of the viewer.
    pass.view = Matrix4x4::Scale({1, 1, -1}) *
                Matrix4x4::Rotate(Quaternion::Inverse(view.rotation)) *
                Matrix4x4::Translate(Vector3::zero() - view.position);
    pass.projection =
        Matrix4x4::Perspective(view.fov, static_cast<float>(width_) / height_, 0.05f, 200.0f);
    pass.cameraPosition = view.position;
    pass.lighting = lighting;
    device_.BeginFrame();
    std::vector<DrawCommand> casters;
    for (const auto& p : parts) {
        casters.push_back(DrawCommand{p.mesh, p.subMesh, p.material.get(), p.world});
    }
    device_.CastShadows(lighting, casters);
    device_.BeginPass(pass);
    std::vector<const Part*> order;
    for (const auto& p : parts)
        order.push_back(&p);
    // The stable sort keeps the caller's order among parts with equal queues. Pointers are sorted
    // so that the caller's list stays untouched.
    std::stable_sort(order.begin(), order.end(), [](const Part* a, const Part* b) {
        return a->material->renderQueue < b->material->renderQueue;
    });
    for (const Part* p : order) {
        device_.Draw(DrawCommand{p->mesh, p->subMesh, p->material.get(), p->world});
    }
    device_.EndFrame();
    Texture2D read(width_ * 2, height_ * 2);
    device_.ReadPixels(target_.get(), PixelRect{0, 0, width_ * 2, height_ * 2}, read, 0, 0);
    return Downsample(*read.GetPixels32());
}

std::vector<Color32> SheetRenderer::Downsample(const std::vector<Color32>& big) const {
    return ScaleDown(big, width_ * 2, height_ * 2, width_, height_);
}

// Expects px to hold w * h pixels. Alpha is ignored and the result is opaque.
std::vector<Color32> ScaleDown(const std::vector<Color32>& px, int w, int h, int tw, int th) {
    std::vector<Color32> out(static_cast<std::size_t>(tw) * th);
    for (int y = 0; y < th; ++y) {
        // The span covers at least one row, so enlarging repeats pixels and n never becomes 0.
        // Going from 1440 to 720, y = 5 averages rows 10 and 11; going from 1 to 3, y = 1 would
        // get an empty span without the max.
        const int y0 = y * h / th, y1 = std::max(y0 + 1, (y + 1) * h / th);
        for (int x = 0; x < tw; ++x) {
            const int x0 = x * w / tw, x1 = std::max(x0 + 1, (x + 1) * w / tw);
            int s[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Color32 c = px[static_cast<std::size_t>(sy) * w + sx];
                    s[0] += c.r, s[1] += c.g, s[2] += c.b;
                }
            }
            const int n = (y1 - y0) * (x1 - x0);
            out[static_cast<std::size_t>(y) * tw + x] =
                Color32(static_cast<std::uint8_t>(s[0] / n), static_cast<std::uint8_t>(s[1] / n),
                        static_cast<std::uint8_t>(s[2] / n), 255);
        }
    }
    return out;
}

// Each tile must hold tile * tileHeight pixels. Cells left over in the last row keep the dark grey
// fill.
void Sheet::Save(const std::string& file, int tileHeight) const {
    // Rounds up: 10 tiles in 8 columns need (10 + 7) / 8 = 2 rows.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    const int w = columns * tile, h = rows * tileHeight;
    std::vector<Color32> px(static_cast<std::size_t>(w) * h, Color32(40, 40, 40, 255));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // The first tiles go to the highest pixel rows: with two rows, tile 0 gets cy = 1 and tile
        // 8 gets cy = 0.
        const int cx = static_cast<int>(i) % columns, cy = rows - 1 - static_cast<int>(i) / columns;
        for (int y = 0; y < tileHeight; ++y) {
            for (int x = 0; x < tile; ++x) {
                px[static_cast<std::size_t>(cy * tileHeight + y) * w + cx * tile + x] =
                    tiles[i][static_cast<std::size_t>(y) * tile + x];
            }
        }
    }
    WritePng(file, w, h, px);
}

void Sheet::WritePng(const std::string& file, int w, int h, const std::vector<Color32>& px) {
    File::WriteAllBytesAtomic(file, EncodePng(w, h, px.data()));
}
