#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace {

struct Node {
    RectTransform* rect;
    // Index range into the controller list: fitters first, then the others.
    std::size_t firstController;
    std::size_t endController;
};

struct Tree {
    std::vector<Node> nodes; // depth first, parents before children
    std::vector<ILayoutController*> controllers;
};

bool IsOn(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    return b == nullptr || b->isActiveAndEnabled();
}

void Collect(RectTransform& rt, Tree& tree) {
    GameObject& go = rt.gameObject();
    const std::size_t first = tree.controllers.size();
    std::size_t fitters = first;
    // Most objects have no controller; their looked-up absence skips the casts below.
    const std::size_t count = go.GetComponent<ILayoutController>() ? go.componentCount() : 0;
    for (std::size_t i = 1; i < count; ++i) {
        Component& c = go.GetComponentAt(i);
        auto* controller = dynamic_cast<ILayoutController*>(&c);
        if (controller == nullptr || !IsOn(c)) {
            continue;
        }
        tree.controllers.push_back(controller);
        // Self-sizing fitters first: a group lays out in the rectangle the fitter gave it.
        if (dynamic_cast<ContentSizeFitter*>(controller) != nullptr) {
            std::swap(tree.controllers[fitters++], tree.controllers.back());
        }
    }
    tree.nodes.push_back({&rt, first, tree.controllers.size()});
    for (int i = 0; i < rt.childCount(); ++i) {
        auto* child = rt.GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (child != nullptr && child->gameObject().activeSelf()) {
            Collect(*child, tree);
        }
    }
}

} // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    Tree tree;
    Collect(root, tree);
    for (int axis = 0; axis < 2; ++axis) {
        // Children before parents: the reverse of the depth-first order.
        for (auto it = tree.nodes.rbegin(); it != tree.nodes.rend(); ++it) {
            for (std::size_t c = it->firstController; c < it->endController; ++c) {
                tree.controllers[c]->CalculateLayoutInput(axis);
            }
        }
        for (const Node& node : tree.nodes) {
            node.rect->Apply();
            for (std::size_t c = node.firstController; c < node.endController; ++c) {
                tree.controllers[c]->SetLayout(axis);
            }
        }
    }
}
