/*
 * Draws each figure's parts into one picture and builds from them the skinned meshes, clips,
 * controller, material and prefab that show the figure. WriteFigure leads: it draws every part
 * first, since the painter then holds the texture slots and the pixel-rounded sizes that meshes
 * and sprites are built from. Mesh weights, bind poses, clip paths and prefab nodes are all
 * derived from the figure's bone list, so they agree only while its names, order and rest
 * positions are shared by all of them. The files refer to each other by path strings, which have
 * to be changed together.
 */
#include "CharacterRig.h"

#include "CairoCanvas.h"
#include "CharacterArt.h"
#include "PrefabXml.h"

#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

// Named, so that the unity build keeps these helpers apart from the other pictures'.
namespace character_rig {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
// Used in three places that must agree: the drawing scale, the way back from pixels to units, and
// the sprite scale in AddBones. At 150 the picture spans about 13.65 by 6.83 units, padding
// included.
constexpr double kPixelsPerUnit = 150.0;
// Kept on each side of a part, so neighbours lie 8 pixels apart and texture filtering at an edge
// does not pick up the next part.
constexpr int kPadding = 4;
// Figures draw on their own layer, seen only by the stage camera.
constexpr int kActorLayer = 20;

// Where a part landed in the picture, in texture coordinates (v up).
struct AtlasSlot {
    // (u0, v0) is the lower left corner and (u1, v1) the upper right.
    float u0, v0, u1, v1;
};

// Packs parts into rows of the picture and draws each in figure units.
class AtlasPainter {
public:
    AtlasPainter() : canvas_(kAtlasWidth, kAtlasHeight) {}

    // Places parts from left to right and starts a new row when one does not fit. Sizes are stored
    // by name, so the parts of one figure, accessories and sprites included, need distinct names.
    AtlasSlot Draw(const CharacterPart& part) {
        // Rounded up so that no partly covered pixel is lost: 1.01 units make 151.5 pixels, so the
        // part gets 152.
        const int w = static_cast<int>(std::ceil((part.x1 - part.x0) * kPixelsPerUnit));
        const int h = static_cast<int>(std::ceil((part.y1 - part.y0) * kPixelsPerUnit));
        if (x_ + w + kPadding > kAtlasWidth) {
            x_ = kPadding;
            // The new row clears the tallest part of the old one: with y_ at 4 and parts 300 and
            // 420 high, it starts at 4 + 420 + 8 = 432.
            y_ += rowHeight_ + 2 * kPadding;
            rowHeight_ = 0;
        }
        // Checked after the wrap, so it tests the row the part will really use. WriteFigure draws
        // all parts before it writes anything, so a full picture stops the figure before its first
        // file.
        if (y_ + h + kPadding > kAtlasHeight) {
            throw std::runtime_error("character picture full at " + part.name);
        }
        cairo_t* cr = canvas_.cr();
        cairo_save(cr);
        cairo_rectangle(cr, x_, y_, w, h);
        // Strokes that reach past the part's rectangle are cut here instead of landing on a
        // neighbour. The restore below lifts the clip together with the transform.
        cairo_clip(cr);
        // Figure units, y up, with the part's top-left corner at (x_, y_).
        cairo_translate(cr, x_, y_);
        cairo_scale(cr, kPixelsPerUnit, -kPixelsPerUnit);
        // Cairo applies the last transform to the points first: (x0, y1) moves to the origin, then
        // is scaled and lands on (x_, y_). A point one unit lower ends 150 pixels further down,
        // because the y scale is negative.
        cairo_translate(cr, -part.x0, -part.y1);
        part.draw(cr);
        cairo_restore(cr);
        // Pixel rows count down while v counts up, so the lower edge gives v0. With y_ = 4 and h =
        // 300, v1 is 1 - 4/1024 = 0.996 and v0 is 1 - 304/1024 = 0.703.
        const AtlasSlot slot{
            static_cast<float>(x_) / kAtlasWidth, 1.0f - static_cast<float>(y_ + h) / kAtlasHeight,
            static_cast<float>(x_ + w) / kAtlasWidth, 1.0f - static_cast<float>(y_) / kAtlasHeight};
        // The part's rectangle grows to whole pixels.
        widths_[part.name] = {static_cast<float>(w / kPixelsPerUnit),
                              static_cast<float>(h / kPixelsPerUnit)};
        x_ += w + 2 * kPadding;
        rowHeight_ = std::max(rowHeight_, h);
        return slot;
    }
    // Size after rounding to whole pixels, in figure units. The part must have been drawn before;
    // an unknown name throws.
    Vector2 SizeOf(const std::string& name) const { return widths_.at(name); }
    const CairoCanvas& canvas() const { return canvas_; }

private:
    CairoCanvas canvas_;
    // Top-left corner of the next part, in pixels with y down, and the tallest part of the current
    // row so far.
    int x_ = kPadding, y_ = kPadding, rowHeight_ = 0;
    std::map<std::string, Vector2> widths_;
};

// The index is also the bone's place in the mesh's bind poses and bone names. A misspelt bone
// throws instead of binding to a wrong one.
int BoneIndex(const CharacterFigure& fig, const std::string& name) {
    for (std::size_t i = 0; i < fig.bones.size(); ++i) {
        if (fig.bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    throw std::runtime_error("no bone " + name);
}

// The body follows the spine by height: between two spine bones a vertex blends them
// linearly, so the waist bends smoothly while breathing.
BoneWeight SpineWeight(const CharacterFigure& fig, float y) {
    // Listed from the bottom up. The figure needs all four, each higher than the one before, as
    // the blend divides by the height between neighbours.
    static const char* kSpine[] = {"BONE_Hips", "BONE_Spine_1", "BONE_Spine_2", "BONE_Spine_3"};
    BoneWeight w;
    for (int i = 0; i < 3; ++i) {
        const int a = BoneIndex(fig, kSpine[i]), b = BoneIndex(fig, kSpine[i + 1]);
        const float ya = fig.bones[a].at.y, yb = fig.bones[b].at.y;
        // Takes the first span whose upper bone is not below y; the last span also takes
        // everything above it. With bones at heights 4 and 5, y = 4.25 gives weights 0.75 and
        // 0.25. The clamp leaves points below the hips wholly on the hips and points above the top
        // bone wholly on that bone.
        if (y <= yb || i == 2) {
            const float t = std::clamp((y - ya) / (yb - ya), 0.0f, 1.0f);
            w.boneIndex = {a, b, 0, 0};
            w.weight = {1.0f - t, t, 0.0f, 0.0f};
            return w;
        }
    }
    return w;
}

// Adds one part as a grid of quads (a single quad for a rigid part).
void AddPart(const CharacterFigure& fig, const CharacterPart& part, const AtlasSlot& slot,
             Vector2 size, std::vector<Vector3>& positions, std::vector<Vector2>& uvs,
             std::vector<BoneWeight>& weights, std::vector<int>& triangles) {
    // A spine-weighted part needs inner rows to bend: 12 rows give 26 vertices and 24 triangles,
    // against 4 and 2 for a rigid part.
    const int rows = part.bone.empty() ? 12 : 1;
    // Parts share the vertex lists, so this part's triangle indices start after the vertices
    // already there.
    const int first = static_cast<int>(positions.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= 1; ++c) {
            const float fx = static_cast<float>(c), fy = static_cast<float>(r) / rows;
            // Measured from the top edge and the left edge, where the drawing was anchored, so the
            // growth to whole pixels goes right and down and the picture stays in place on the
            // quad.
            const Vector3 p{part.x0 + size.x * fx, part.y1 - size.y * (1.0f - fy), 0.0f};
            positions.push_back(p);
            uvs.push_back({slot.u0 + (slot.u1 - slot.u0) * fx, slot.v0 + (slot.v1 - slot.v0) * fy});
            if (part.bone.empty()) {
                weights.push_back(SpineWeight(fig, p.y));
            } else {
                // Only the index is set; the weight is left at BoneWeight's default.
                BoneWeight w;
                w.boneIndex = {BoneIndex(fig, part.bone), 0, 0, 0};
                weights.push_back(w);
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        // Vertices a and a + 1 are the lower left and right corners, a + 2 and a + 3 the upper
        // ones. Both triangles run clockwise with x to the right and y up, in keeping with the
        // normals along -z.
        const int a = first + r * 2;
        triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
}

// Entry i of slots belongs to entry i of parts. All parts lie at z = 0, so the order of the list,
// kept in the triangles, decides which part covers which.
std::shared_ptr<Mesh> PartsMesh(const CharacterFigure& fig, const std::string& name,
                                const std::vector<const CharacterPart*>& parts,
                                const std::vector<AtlasSlot>& slots, const AtlasPainter& painter) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<BoneWeight> weights;
    std::vector<int> triangles;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        AddPart(fig, *parts[i], slots[i], painter.SizeOf(parts[i]->name), positions, uvs, weights,
                triangles);
    }
    std::vector<Matrix4x4> bindposes;
    std::vector<std::string> names;
    for (const CharacterBone& b : fig.bones) {
        // Takes a vertex from figure space into the bone's own: with the bone at (0.5, 3), the
        // point (0.5, 3.2) becomes (0, 0.2). A translation is enough because AddBones places the
        // bones without rotation. The loop keeps the order of fig.bones, on which the weights'
        // indices depend.
        bindposes.push_back(Matrix4x4::Translate({-b.at.x, -b.at.y, 0.0f}));
        names.push_back(b.name);
    }
    auto mesh = std::make_shared<Mesh>(name);
    // Read before the move below, which may leave the list empty.
    const auto count = positions.size();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::vector<Vector3>(count, Vector3{0.0f, 0.0f, -1.0f}));
    mesh->SetUV(std::move(uvs));
    mesh->SetSkin(std::move(weights), std::move(bindposes), std::move(names));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// Climbs from the bone to the root and puts each parent in front, so C under B under A gives
// "A/B/C". This matches the nesting made by AddBones, without the figure's own root node. The
// parent chain must end at a bone with an empty parent.
std::string BonePath(const CharacterFigure& fig, const std::string& bone) {
    std::string path = bone;
    for (std::string parent = fig.bones[BoneIndex(fig, bone)].parent; !parent.empty();
         parent = fig.bones[BoneIndex(fig, parent)].parent) {
        path = parent + "/" + path;
    }
    return path;
}

// ---- clips ----

struct Key {
    float time, value;
};

class ClipXml {
public:
    ClipXml(const std::string& name, float length) {
        clip_ = doc_.append_child("clip");
        clip_.append_attribute("name") = name.c_str();
        clip_.append_attribute("length") = FormatNumber(length).c_str();
        // Every clip loops, so a curve should end on the value it starts with, or the pose jumps
        // at the seam.
        clip_.append_attribute("loop") = "1";
    }
    // Smooth keys (flat tangents) on one channel of a bone.
    void Curve(const std::string& path, const std::string& property, std::vector<Key> keys,
               bool smooth = true) {
        pugi::xml_node c = clip_.append_child("curve");
        c.append_attribute("path") = path.c_str();
        c.append_attribute("type") = "";
        c.append_attribute("property") = property.c_str();
        for (const Key& k : keys) {
            pugi::xml_node key = c.append_child("key");
            key.append_attribute("time") = FormatNumber(k.time).c_str();
            key.append_attribute("value") = FormatNumber(k.value).c_str();
            // Zero tangents ease in and out of each key; without smooth the key carries no
            // tangents at all.
            if (smooth) {
                key.append_attribute("in") = "0";
                key.append_attribute("out") = "0";
            }
        }
    }
    std::string Text() const {
        std::ostringstream s;
        doc_.save(s, "  ");
        return s.str();
    }

private:
    // Owns the XML tree; clip_ is only a handle to a node inside it.
    pugi::xml_document doc_;
    pugi::xml_node clip_;
};

// Breathing, a slow sway, a blink now and then; the layers above start from this pose.
std::string IdleClip(const CharacterFigure& fig) {
    ClipXml clip("Idle", 4.0f);
    const auto path = [&](const char* b) { return BonePath(fig, b); };
    clip.Curve(path("BONE_Spine_1"), "localEulerAngles.z",
               {{0, 0}, {1, 1.2f}, {2, 0}, {3, -1.2f}, {4, 0}});
    // localPosition counts from the parent bone, so breathing is added to the resting distance
    // between the two bones. With a distance of 1.2 the keys swing between 1.2 and 1.235; keys
    // without it would pull the chest down onto the bone below.
    const float s3 = fig.bones[BoneIndex(fig, "BONE_Spine_3")].at.y -
                     fig.bones[BoneIndex(fig, "BONE_Spine_2")].at.y;
    clip.Curve(path("BONE_Spine_3"), "localPosition.y",
               {{0, s3}, {1, s3 + 0.035f}, {2, s3}, {3, s3 + 0.035f}, {4, s3}});
    clip.Curve(path("BONE_Head"), "localEulerAngles.z",
               {{0, 1.5f}, {1.5f, -1.0f}, {3, 2.0f}, {4, 1.5f}});
    clip.Curve(path("BONE_Mouth"), "localScale.y", {{0, 0.05f}, {4, 0.05f}});
    // The blink lasts 0.2, from 2.9 to 3.1, and is not smoothed.
    clip.Curve(path("BONE_Eyes"), "localScale.y",
               {{0, 1}, {2.9f, 1}, {3.0f, 0.1f}, {3.1f, 1}, {4, 1}}, false);
    for (const char* side : {"L", "R"}) {
        // Mirrors the arms: the left upper arm turns between 2 and 4, the right between -2 and -4.
        const float sign = side[0] == 'L' ? 1.0f : -1.0f;
        const std::string arm = std::string("BONE_Arm_") + side;
        const std::string fore = std::string("BONE_Forearm_") + side;
        clip.Curve(path(arm.c_str()), "localEulerAngles.z",
                   {{0, sign * 2.0f}, {2, sign * 4.0f}, {4, sign * 2.0f}});
        clip.Curve(path(fore.c_str()), "localEulerAngles.z",
                   {{0, sign * 4.0f}, {2, sign * 6.0f}, {4, sign * 4.0f}});
    }
    return clip.Text();
}

// The mouth opens and closes in an uneven rhythm while the head nods a little.
std::string TalkClip(const CharacterFigure& fig) {
    // The mouth stays at 0.1 from 1.4 to the end, a short rest before the loop starts again.
    ClipXml clip("Talk", 1.6f);
    clip.Curve(BonePath(fig, "BONE_Mouth"), "localScale.y",
               {{0, 0.1f},
                {0.12f, 0.9f},
                {0.24f, 0.3f},
                {0.36f, 1.0f},
                {0.5f, 0.15f},
                {0.62f, 0.75f},
                {0.8f, 0.2f},
                {0.94f, 0.95f},
                {1.08f, 0.35f},
                {1.22f, 0.85f},
                {1.4f, 0.1f},
                {1.6f, 0.1f}});
    clip.Curve(BonePath(fig, "BONE_Head"), "localEulerAngles.z",
               {{0, 1.5f}, {0.4f, -1.5f}, {0.8f, 2.5f}, {1.2f, -0.5f}, {1.6f, 1.5f}});
    clip.Curve(BonePath(fig, "BONE_Head"), "localEulerAngles.x", {{0, 0}, {1.6f, 0}});
    return clip.Text();
}

// His right hand goes into his trouser pocket: the elbow out, the forearm in and down.
std::string HandInPocketClip(const CharacterFigure& fig) {
    ClipXml clip("HandInPocket", 2.0f);
    // Equal keys at both ends hold the pose still. The upper arm turns further the way Idle
    // already holds it, and the forearm turns the opposite way.
    clip.Curve(BonePath(fig, "BONE_Arm_R"), "localEulerAngles.z", {{0, -14.0f}, {2, -14.0f}});
    clip.Curve(BonePath(fig, "BONE_Forearm_R"), "localEulerAngles.z", {{0, 32.0f}, {2, 32.0f}});
    return clip.Text();
}

// Talk and HandInPocket start with weight 0, so only Idle shows until their weight is raised. The
// clip paths must match the names under which WriteFigure saves the clips.
std::string Controller(const std::string& name) {
    const std::string dir = "Animations/Character/" + name;
    return "<controller name=\"" + name +
           "\">\n"
           "  <layer name=\"Base\" default=\"Idle\">\n"
           "    <state name=\"Idle\" clip=\"" +
           dir +
           "_Idle\"/>\n"
           "  </layer>\n"
           "  <layer name=\"Talk\" weight=\"0\" default=\"Talk\">\n"
           "    <state name=\"Talk\" clip=\"" +
           dir +
           "_Talk\"/>\n"
           "  </layer>\n"
           "  <layer name=\"HandInPocket\" weight=\"0\" default=\"HandInPocket\">\n"
           "    <state name=\"HandInPocket\" clip=\"" +
           dir +
           "_HandInPocket\"/>\n"
           "  </layer>\n"
           "</controller>\n";
}

// ---- the prefab ----

void AddBones(pugi::xml_node parent, const CharacterFigure& fig, const std::string& parentName,
              Vector2 parentAt) {
    // Each call adds the children of one bone and recurses into them, starting from the empty name
    // for the root. The order in fig.bones does not matter for nesting, but a bone whose parent is
    // not in the list gets no node.
    for (const CharacterBone& b : fig.bones) {
        if (b.parent != parentName) {
            continue;
        }
        pugi::xml_node node = PrefabXml::Object(parent, b.name, kActorLayer);
        // Bone positions are given in the figure, node positions relative to the parent, hence the
        // difference.
        PrefabXml::SetTransform(node, {b.at.x - parentAt.x, b.at.y - parentAt.y, 0.0f});
        AddBones(node, fig, b.name, b.at);
        for (const CharacterPart& sprite : fig.sprites) {
            if (sprite.bone != b.name) {
                continue;
            }
            // Sprites are cut at 100 pixels a unit; the picture has more.
            pugi::xml_node s = PrefabXml::Object(node, sprite.name, kActorLayer, false);
            // A part 2 units wide takes 300 pixels and would show 3 units wide as a sprite; the
            // scale of 100/150 brings it back to 2.
            const auto scale = static_cast<float>(100.0 / kPixelsPerUnit);
            PrefabXml::SetTransform(s, {0.0f, 0.0f, -0.01f}, Quaternion::identity(),
                                    {scale, scale, scale});
            pugi::xml_node r = PrefabXml::Component(s, "SpriteRenderer");
            PrefabXml::Attribute(r, "sprite", "Texture/Character/" + fig.name + "#" + sprite.name);
            // Above the body at 0 and the accessories, which count up from 1.
            PrefabXml::Attribute(r, "sortingOrder", "50");
        }
    }
}

void SkinnedObject(pugi::xml_node parent, const CharacterFigure& fig, const std::string& object,
                   const std::string& mesh, int order, bool active) {
    pugi::xml_node node = PrefabXml::Object(parent, object, kActorLayer, active);
    pugi::xml_node skin = PrefabXml::Component(node, "SkinnedMeshRenderer");
    PrefabXml::Attribute(skin, "sharedMesh", mesh);
    PrefabXml::Attribute(skin, "sortingOrder", std::to_string(order));
    skin.append_child("materials").append_child("item").text() =
        ("Material/Character/" + fig.name).c_str();
    // Names the prefab's root node, so it must stay equal to the name given to prefab.Root.
    skin.append_child("rootBone").append_attribute("ref") = ("/" + fig.name).c_str();
}

void WriteFigure(AssetWriter& out, const CharacterFigure& fig) {
    AtlasPainter painter;
    std::vector<AtlasSlot> bodySlots;
    std::vector<const CharacterPart*> body;
    for (const CharacterPart& p : fig.body) {
        bodySlots.push_back(painter.Draw(p));
        body.push_back(&p);
    }
    std::vector<AtlasSlot> accessorySlots;
    for (const CharacterPart& p : fig.accessories) {
        accessorySlots.push_back(painter.Draw(p));
    }
    std::string sprites = "<sprites>\n";
    for (const CharacterPart& p : fig.sprites) {
        const AtlasSlot s = painter.Draw(p);
        const Vector2 size = painter.SizeOf(p.name);
        // The sprite's pivot is its bone, so it sits where it was drawn.
        const Vector2 bone = fig.bones[BoneIndex(fig, p.bone)].at;
        // The rectangle is in pixels with y counted from the bottom, as v is; lround removes the
        // float error left by the division in Draw. The pivot is a fraction of the rounded size: a
        // bone at x = 1.5 in a sprite from x0 = 1 with width 2 gives px = 0.25.
        sprites += "  <sprite name=\"" + p.name + "\" x=\"" +
                   std::to_string(static_cast<int>(std::lround(s.u0 * kAtlasWidth))) + "\" y=\"" +
                   std::to_string(static_cast<int>(std::lround(s.v0 * kAtlasHeight))) + "\" w=\"" +
                   std::to_string(static_cast<int>(std::lround((s.u1 - s.u0) * kAtlasWidth))) +
                   "\" h=\"" +
                   std::to_string(static_cast<int>(std::lround((s.v1 - s.v0) * kAtlasHeight))) +
                   "\" px=\"" + FormatNumber((bone.x - p.x0) / size.x) + "\" py=\"" +
                   FormatNumber((bone.y - (p.y1 - size.y)) / size.y) + "\"/>\n";
    }
    sprites += "</sprites>\n";
    const std::string picture = "Resources/Texture/Character/" + fig.name;
    out.WritePng(picture, kAtlasWidth, kAtlasHeight, painter.canvas().Pixels());
    if (!fig.sprites.empty()) {
        out.WriteText(picture + ".sprites.xml", sprites);
    }
    out.WriteText("Resources/Material/Character/" + fig.name + ".mat.xml",
                  "<!-- The figure's cut-out parts, blended by alpha in drawing order. -->\n"
                  "<material shader=\"Sprite\" queue=\"3000\">\n"
                  "  <texture name=\"_MainTex\" path=\"Texture/Character/" +
                      fig.name +
                      "\"/>\n  <color name=\"_Color\" value=\"1 1 1 1\"/>\n</material>\n");

    const std::string models = "Models/Character/" + fig.name + "_";
    out.WriteBytes("Resources/" + models + "Body.mesh",
                   EncodeMesh(*PartsMesh(fig, fig.name + "_Body", body, bodySlots, painter)));
    // Each accessory gets a mesh of its own, so that it can be switched on alone; accessorySlots
    // runs parallel to fig.accessories.
    for (std::size_t i = 0; i < fig.accessories.size(); ++i) {
        const CharacterPart& p = fig.accessories[i];
        out.WriteBytes("Resources/" + models + p.name + ".mesh",
                       EncodeMesh(*PartsMesh(fig, fig.name + "_" + p.name, {&p},
                                             {accessorySlots[i]}, painter)));
    }

    const std::string anims = "Resources/Animations/Character/" + fig.name;
    out.WriteText(anims + "_Idle.anim.xml", IdleClip(fig));
    out.WriteText(anims + "_Talk.anim.xml", TalkClip(fig));
    out.WriteText(anims + "_HandInPocket.anim.xml", HandInPocketClip(fig));
    out.WriteText(anims + ".controller.xml", Controller(fig.name));

    PrefabXml prefab;
    pugi::xml_node root = prefab.Root(fig.name);
    // Changes an attribute that Root must already have written; pugixml ignores an assignment to a
    // missing one.
    root.attribute("layer") = kActorLayer;
    PrefabXml::SetTransform(root, Vector3::zero());
    PrefabXml::Attribute(PrefabXml::Component(root, "Animator"), "controller",
                         "Animations/Character/" + fig.name);
    PrefabXml::Attribute(PrefabXml::Component(root, "ActorControl"), "isMan",
                         fig.isMan ? "1" : "0");
    AddBones(root, fig, "", Vector2::zero());
    pugi::xml_node meshes = PrefabXml::Object(root, "SPRITE_MESHES", kActorLayer);
    PrefabXml::SetTransform(meshes, Vector3::zero());
    SkinnedObject(meshes, fig, "Body", models + "Body", 0, true);
    for (std::size_t i = 0; i < fig.accessories.size(); ++i) {
        // Starts inactive. The order i + 1 puts the first accessory just above the body and each
        // later one over those before it.
        SkinnedObject(meshes, fig, fig.accessories[i].name, models + fig.accessories[i].name,
                      static_cast<int>(i) + 1, false);
    }
    out.WriteText("Resources/Prefabs/Character/" + fig.name + ".xml", prefab.Text());
}

} // namespace

// Each figure has its own painter and so its own picture. An exception in the first keeps the
// second from being written.
void WriteAll(AssetWriter& out) {
    WriteFigure(out, HostFigure());
    WriteFigure(out, PartnerFigure());
}

} // namespace character_rig

void WriteCharacters(AssetWriter& out) {
    character_rig::WriteAll(out);
}
