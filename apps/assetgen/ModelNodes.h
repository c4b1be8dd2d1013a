#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

// One node of a multi-part model, written to "<model>.nodes.xml" until models become prefab
// scene files. parent is the parent's name ("" for the root); mesh is a resource path or "".
struct ModelNode {
    std::string name;
    std::string parent;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
    std::string mesh;
};

// <nodes><node name parent px py pz rx ry rz rw sx sy sz mesh/></nodes>, numbers as %.7G.
std::string NodesToXml(const std::vector<ModelNode>& nodes);
