/*
 * Writes a flat list of model nodes as XML in the order given; the hierarchy survives only through
 * each node's parent name. All ten transform numbers are written, defaults included.
 */
#include "ModelNodes.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>

namespace {

// Keeps seven significant digits, so 1234567.75 becomes "1234568". The decimal sign follows the C
// locale, which has to use a point.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    std::string s = buf;
    // Invariant form: "-0" would read back as zero anyway; keep it plain.
    return s == "-0" ? "0" : s;
}

} // namespace

std::string NodesToXml(const std::vector<ModelNode>& nodes) {
    pugi::xml_document doc;
    auto root = doc.append_child("nodes");
    for (const auto& n : nodes) {
        auto e = root.append_child("node");
        e.append_attribute("name") = n.name.c_str();
        e.append_attribute("parent") = n.parent.c_str();
        const float values[] = {n.localPosition.x, n.localPosition.y, n.localPosition.z,
                                n.localRotation.x, n.localRotation.y, n.localRotation.z,
                                n.localRotation.w, n.localScale.x,    n.localScale.y,
                                n.localScale.z};
        // Paired with values by position, so both arrays and the loop's count must change
        // together.
        const char* names[] = {"px", "py", "pz", "rx", "ry", "rz", "rw", "sx", "sy", "sz"};
        for (int i = 0; i < 10; ++i) {
            e.append_attribute(names[i]) = Number(values[i]).c_str();
        }
        e.append_attribute("mesh") = n.mesh.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}
