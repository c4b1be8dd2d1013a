/*
 * Works out what the canvas groups on an object and its parents add up to. The three queries share
 * one climb through the parents and differ only in how they combine the groups: alphas are
 * multiplied, while a single false decides either of the flags.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/FieldVisitor.h"

namespace {

// Calls visit(group) for every enabled group from go up to the first that ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& go, Visit visit) {
    for (const GameObject* o = &go; o != nullptr; o = o->parentObject()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) {
                continue;
            }
            visit(*g);
            // The group that ignores its parents is visited before the climb stops, so its own
            // settings still count. A disabled group neither counts nor stops it.
            if (g->ignoreParentGroups) {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float a = 1.0f;
    ForEachGroup(go, [&a](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool ok = true;
    ForEachGroup(go, [&ok](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycast(const GameObject& go) {
    bool ok = true;
    ForEachGroup(go, [&ok](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

void CanvasGroup::Fields(FieldVisitor& visitor) {
    visitor.Field("alpha", alpha);
    visitor.Field("interactable", interactable);
    visitor.Field("blocksRaycasts", blocksRaycasts);
    visitor.Field("ignoreParentGroups", ignoreParentGroups);
}
