/*
 * Merges what the components of one object say about its size along one axis into a single set of
 * sizes. GetSizes offers each enabled element's three values to three separate picks, so the
 * minimum may come from one component and the preferred size from another.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace {

struct Pick {
    float value = 0.0f;
    int priority = -1;

    // Negative values are dropped, and equal priorities keep the larger value. A preferred 64 at
    // priority 0 loses to 20 at priority 1, but a -1 at priority 1 leaves the 64 standing.
    void Offer(float v, int p) {
        if (v >= 0.0f && (p > priority || (p == priority && v > value))) {
            value = v;
            priority = p;
        }
    }
};

} // namespace

void LayoutElement::Fields(FieldVisitor& visitor) {
    visitor.Field("ignoreLayout", ignoreLayout);
    visitor.Field("minWidth", minWidth);
    visitor.Field("minHeight", minHeight);
    visitor.Field("preferredWidth", preferredWidth);
    visitor.Field("preferredHeight", preferredHeight);
    visitor.Field("flexibleWidth", flexibleWidth);
    visitor.Field("flexibleHeight", flexibleHeight);
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    Pick min, preferred, flexible;
    const GameObject& go = rect.gameObject();
    for (std::size_t i = 1; i < go.componentCount(); ++i) {
        const auto* element = dynamic_cast<const ILayoutElement*>(&go.GetComponentAt(i));
        if (element == nullptr) {
            continue;
        }
        const auto* behaviour = dynamic_cast<const Behaviour*>(&go.GetComponentAt(i));
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
            continue;
        }
        const int p = element->layoutPriority();
        min.Offer(element->GetMinSize(axis), p);
        preferred.Offer(element->GetPreferredSize(axis), p);
        flexible.Offer(element->GetFlexibleSize(axis), p);
    }
    LayoutSizes s{min.value, preferred.value, flexible.value};
    // The two values may come from different components, so a minimum of 50 can meet a preferred
    // 30; the result is then 50 for both.
    if (s.preferred < s.min) {
        s.preferred = s.min;
    }
    return s;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = rect.GetComponent<LayoutElement>();
    return e != nullptr && e->isActiveAndEnabled() && e->ignoreLayout;
}
