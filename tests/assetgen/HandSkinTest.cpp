/*
 * Checks that the generated hand mesh and its node list agree, at rest and with bent fingers.
 * HandNodes turns the node file into matrices in the skin's space, and the fixture holds one
 * unbent copy beside the mesh. The tests build on each other's facts: bones bind where their nodes
 * stand, fingertips belong wholly to the last phalanx, and so a bent hand must carry its nails
 * along without tearing. The bent pose lives in a second HandNodes, which leaves the fixture's
 * copy as the rest reference.
 */
#include "platform/io/File.h"
#include "platform/render/MeshFile.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// This order is shared with kNails, so one index picks a finger and its nail, and it is also the
// order of the finger bones in the mesh.
const char* const kFingers[] = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
const char* const kNails[] = {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ", "3MiddleEdgeNAIL_OBJ",
                              "4RingEdgeNAIL_OBJ", "5PinkyEdgeNAIL_OBJ"};

std::string Generated(const std::string& path) {
    return std::string(NA_GENERATED_DIR) + "/Resources/" + path;
}

// A missing file and one that does not decode both end as null, so the caller cannot tell them
// apart.
std::shared_ptr<Mesh> LoadMesh(const std::string& path) {
    const auto bytes = File::ReadAllBytes(Generated(path + ".mesh"));
    return bytes ? std::shared_ptr<Mesh>(DecodeMesh(*bytes)) : nullptr;
}

// Joints count from 1 at the first phalanx to 3 at the last: "Index" and 3 give "IndexFinger3_R".
std::string Phalanx(const char* finger, int j) {
    return std::string(finger) + "Finger" + std::to_string(j) + "_R";
}

// The hand's node list, with extra turns about the nodes' own x axes where asked.
class HandNodes {
public:
    // Only records whether the file loaded, since the fixture asserts on it in SetUp. An absent
    // attribute reads as 0, so each node must spell out its scale and rotation.
    HandNodes() {
        pugi::xml_document doc;
        loaded =
            static_cast<bool>(doc.load_file(Generated("Models/Hand/femaleHand.nodes.xml").c_str()));
        for (auto n : doc.child("nodes").children("node")) {
            auto f = [&n](const char* a) { return n.attribute(a).as_float(); };
            nodes_[n.attribute("name").value()] = {n.attribute("parent").value(),
                                                   {f("px"), f("py"), f("pz")},
                                                   Quaternion(f("rx"), f("ry"), f("rz"), f("rw")),
                                                   {f("sx"), f("sy"), f("sz")}};
        }
    }

    // A second call for the same node replaces the angle rather than adding to it. The name is not
    // checked, and a bend on an unknown node has no effect.
    void Bend(const std::string& name, float degrees) { bend_[name] = degrees; }

    // The node's matrix in the space of "femaleHand", the skin's own space.
    Matrix4x4 InSkinSpace(const std::string& name) const {
        // Climbs from the node to the root, putting each parent's matrix on the left: a node C
        // under B under the hand gives B * C. The hand's own transform is left out. A parent chain
        // that does not reach "femaleHand" makes at() throw.
        Matrix4x4 m = Matrix4x4::identity();
        for (std::string at = name; at != "femaleHand"; at = nodes_.at(at).parent) {
            const Node& n = nodes_.at(at);
            const auto bend = bend_.find(at);
            const Quaternion turn = bend == bend_.end() ? Quaternion::identity()
                                                        : Quaternion::Euler(bend->second, 0, 0);
            // The bend stands to the right of the rest rotation, which makes it a turn about the
            // node's own x axis. Children inherit it through the product.
            m = Matrix4x4::TRS(n.position, n.rotation * turn, n.scale) * m;
        }
        return m;
    }

    bool loaded = false;

private:
    struct Node {
        std::string parent;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::map<std::string, Node> nodes_;
    std::map<std::string, float> bend_;
};

// Adds up all four slots, so a bone listed twice with 0.6 and 0.4 counts as 1.
float WeightOf(const BoneWeight& w, int bone) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        sum += w.boneIndex[i] == bone ? w.weight[i] : 0.0f;
    }
    return sum;
}

float MaxDeviationFromIdentity(const Matrix4x4& m) {
    float worst = 0;
    for (int i = 0; i < 16; ++i) {
        worst = std::max(worst, std::fabs(m.m[i] - Matrix4x4::identity().m[i]));
    }
    return worst;
}

float NearestDistance(const std::vector<Vector3>& points, Vector3 p) {
    float best = 1e9f;
    for (const Vector3& q : points) {
        best = std::min(best, (q - p).magnitude());
    }
    return best;
}

class HandSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = LoadMesh("Models/Hand/femaleHand");
        ASSERT_NE(mesh, nullptr) << "not generated";
        ASSERT_TRUE(nodes.loaded);
        ASSERT_TRUE(mesh->hasSkin());
    }

    // An unknown name gives the bone count, one past the last valid index, so callers pass names
    // known to be in the mesh.
    int BoneIndex(const std::string& name) const {
        const auto& names = mesh->boneNames();
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    std::shared_ptr<Mesh> mesh;
    HandNodes nodes;
};

} // namespace

TEST_F(HandSkinTest, BonesAreTheHandsJointsBoundWhereTheNodesAre) {
    std::vector<std::string> expected = {"Wrist_R", "Palm_R"};
    for (const char* f : kFingers) {
        for (int j = 1; j <= 3; ++j) {
            expected.push_back(Phalanx(f, j));
        }
    }
    // Order matters, not just the set of 17 names: weights and bind poses refer to bones by index.
    // The loop below also relies on this match to pair names with bind poses.
    ASSERT_EQ(mesh->boneNames(), expected);
    for (int b = 0; b < mesh->boneCount(); ++b) {
        SCOPED_TRACE(expected[static_cast<std::size_t>(b)]);
        // A bind pose takes the skin into the bone's space, so multiplying it by the bone's rest
        // matrix must cancel out to the identity.
        const Matrix4x4 atBind = nodes.InSkinSpace(expected[static_cast<std::size_t>(b)]) *
                                 mesh->bindposes()[static_cast<std::size_t>(b)];
        EXPECT_LT(MaxDeviationFromIdentity(atBind), 1e-5f);
    }
    EXPECT_FALSE(LoadMesh("Models/Foot/Foot02")->hasSkin()) << "the foot stays rigid";
}

TEST_F(HandSkinTest, WeightsSumToOneAndFingertipsFollowTheirLastPhalanx) {
    for (const BoneWeight& w : mesh->boneWeights()) {
        float sum = 0;
        for (float v : w.weight) {
            sum += v;
        }
        ASSERT_NEAR(sum, 1.0f, 1e-5f);
    }
    const auto& v = mesh->vertices();
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE(kFingers[f]);
        // Past the nail's cuticle along the last phalanx, and near its axis: the fingertip.
        const Matrix4x4 toBone = nodes.InSkinSpace(Phalanx(kFingers[f], 3)).inverse();
        // The nail node's origin, brought into the last phalanx's space, where y runs along the
        // finger and x and z measure the distance from its axis.
        const Vector3 cuticle =
            toBone.MultiplyPoint3x4(nodes.InSkinSpace(kNails[f]).MultiplyPoint3x4({}));
        const int bone = BoneIndex(Phalanx(kFingers[f], 3));
        int tip = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector3 q = toBone.MultiplyPoint3x4(v[i]);
            if (q.y > cuticle.y && std::hypot(q.x, q.z) < 0.6f) {
                ++tip;
                // Compared exactly on purpose: even a tiny share for another bone would pull the
                // tip away from its nail when the finger bends.
                ASSERT_EQ(WeightOf(mesh->boneWeights()[i], bone), 1.0f) << "vertex " << i;
            }
        }
        // Without a minimum count the loop above would pass when its filter matched no vertex at
        // all.
        EXPECT_GT(tip, 50);
    }
}

TEST_F(HandSkinTest, BentFingersKeepASmoothSkinAndTheirNails) {
    // Every joint bent towards the palm, as the preview shows it.
    HandNodes posed;
    const float angles[] = {25, 35, 25};
    for (const char* f : kFingers) {
        for (int j = 1; j <= 3; ++j) {
            posed.Bend(Phalanx(f, j), angles[j - 1]);
        }
    }
    std::vector<Matrix4x4> skin;
    for (const std::string& name : mesh->boneNames()) {
        // Takes a rest vertex into the bone's space and back out at the bone's posed place. The
        // matrices are pushed in bone order because the vertex weights index into this list.
        skin.push_back(posed.InSkinSpace(name) *
                       mesh->bindposes()[static_cast<std::size_t>(BoneIndex(name))]);
    }
    // A copy, so that the rest vertices stay available for the comparisons below.
    Mesh bent = *mesh;
    ApplySkin(*mesh, skin, bent);

    // No edge tears open or folds to nothing across a knuckle.
    const auto tris = mesh->triangles();
    float longest = 1, shortest = 1;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const int a = tris[t + e], b = tris[t + (e + 1) % 3];
            const float rest = (mesh->vertices()[a] - mesh->vertices()[b]).magnitude();
            const float now = (bent.vertices()[a] - bent.vertices()[b]).magnitude();
            // A ratio against the rest length, so 0.2 stretched to 0.3 gives 1.5. It needs edges
            // of non-zero length, which the degenerate triangle check in GeneratedMeshTest covers.
            longest = std::max(longest, now / rest);
            shortest = std::min(shortest, now / rest);
        }
    }
    EXPECT_LT(longest, 2.5f);
    EXPECT_GT(shortest, 0.15f);

    // Each nail stays where it sat on its fingertip.
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE(kFingers[f]);
        const Vector3 restNail = nodes.InSkinSpace(kNails[f]).MultiplyPoint3x4({});
        const Vector3 bentNail = posed.InSkinSpace(kNails[f]).MultiplyPoint3x4({});
        EXPECT_GT((bentNail - restNail).magnitude(), 0.3f) << "the finger did bend";
        // The nail follows its bone rigidly and so do the fingertip vertices around it, so the gap
        // to the nearest one must not change.
        EXPECT_NEAR(NearestDistance(bent.vertices(), bentNail),
                    NearestDistance(mesh->vertices(), restNail), 1e-4f);
    }
}
