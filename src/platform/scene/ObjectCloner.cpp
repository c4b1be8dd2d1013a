/*
 * Clones an object tree in two passes. CopyStructure builds all the objects and components and
 * records which copy belongs to which original; CopyFields then transfers the field values. The
 * second pass needs the finished map, because a field may refer to an object that comes later in
 * the tree. Values travel as a flat, unnamed sequence that FieldCollector writes and FieldApplier
 * reads back in the same order. Clone holds an ActivationBatch throughout, so callbacks see only a
 * complete, placed copy.
 */
#include "platform/scene/ObjectCloner.h"

#include "platform/log/Debug.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <variant>

namespace {

// A type of its own, so that a list's length can't be taken for an int field when the values are
// read back.
struct ListSize {
    std::size_t n = 0;
};

// An asset field's content: the shared asset itself, so the copy shares it.
struct AssetValue {
    // Travels with the pointer, which has lost its type, so that Assign can tell whether the asset
    // fits the target field.
    std::type_index type;
    std::shared_ptr<void> asset;
};

using FieldValue =
    std::variant<bool, int, float, double, std::string, Vector2, Vector3, Vector4, Quaternion,
                 Color, Color32, Object*, AssetValue, AnimationCurve, ListSize>;

// Reads a component's fields into a flat sequence of values (list sizes included).
class FieldCollector final : public FieldVisitor {
public:
    using FieldVisitor::Field;

    std::vector<FieldValue> values;

    void Field(std::string_view, bool& v) override { Put(v); }
    void Field(std::string_view, int& v) override { Put(v); }
    void Field(std::string_view, float& v) override { Put(v); }
    void Field(std::string_view, double& v) override { Put(v); }
    void Field(std::string_view, std::string& v) override { Put(v); }
    void Field(std::string_view, Vector2& v) override { Put(v); }
    void Field(std::string_view, Vector3& v) override { Put(v); }
    void Field(std::string_view, Vector4& v) override { Put(v); }
    void Field(std::string_view, Quaternion& v) override { Put(v); }
    void Field(std::string_view, Color& v) override { Put(v); }
    void Field(std::string_view, Color32& v) override { Put(v); }
    // Stores the original's target as it is; FieldApplier later swaps in the copy.
    void Field(std::string_view, ObjectRefField ref) override { Put(ref.get()); }
    void Field(std::string_view, AssetRefField& asset) override {
        Put(AssetValue{asset.type(), asset.get()});
    }
    void Field(std::string_view, AnimationCurve& curve) override { Put(curve); }
    void List(std::string_view, FieldList& list) override {
        // The size goes ahead of the elements, so the reader can resize first. A list of the ints
        // 4 and 7 becomes ListSize 2, int 4, int 7.
        Put(ListSize{list.size()});
        for (std::size_t i = 0; i < list.size(); ++i) {
            list.VisitElement(i, *this);
        }
    }

private:
    template <class T>
    void Put(const T& v) {
        // Naming the alternative keeps the variant from choosing another one by conversion; Take
        // later asks for exactly this type.
        values.emplace_back(std::in_place_type<T>, v);
    }
};

// Writes such a sequence into the copy's fields, pointing references at copies where there are.
class FieldApplier final : public FieldVisitor {
public:
    using FieldVisitor::Field;

    // Keeps references only, so the values, the map and the target must outlive the applier.
    FieldApplier(const std::vector<FieldValue>& values,
                 const std::unordered_map<const Object*, Object*>& copies, const Component& target)
        : values_(values), copies_(copies), target_(target) {}

    void Field(std::string_view name, bool& v) override { Take(name, v); }
    void Field(std::string_view name, int& v) override { Take(name, v); }
    void Field(std::string_view name, float& v) override { Take(name, v); }
    void Field(std::string_view name, double& v) override { Take(name, v); }
    void Field(std::string_view name, std::string& v) override { Take(name, v); }
    void Field(std::string_view name, Vector2& v) override { Take(name, v); }
    void Field(std::string_view name, Vector3& v) override { Take(name, v); }
    void Field(std::string_view name, Vector4& v) override { Take(name, v); }
    void Field(std::string_view name, Quaternion& v) override { Take(name, v); }
    void Field(std::string_view name, Color& v) override { Take(name, v); }
    void Field(std::string_view name, Color32& v) override { Take(name, v); }
    void Field(std::string_view name, ObjectRefField ref) override {
        Object* original = nullptr;
        if (Take(name, original)) {
            // A reference to a child of the cloned object finds that child's copy. A target
            // outside the tree has no entry and is kept, and so is null.
            auto copy = copies_.find(original);
            ref.Set(copy != copies_.end() ? copy->second : original);
        }
    }
    void Field(std::string_view name, AssetRefField& asset) override {
        // A type_index can't be empty, so void fills the place until Take overwrites it.
        AssetValue value{typeid(void), nullptr};
        // Take reports its own failures; Mismatch here covers only an asset that the field
        // refuses.
        if (Take(name, value) && !asset.Assign(value.type, std::move(value.asset))) {
            Mismatch(name);
        }
    }
    void Field(std::string_view name, AnimationCurve& curve) override { Take(name, curve); }
    void List(std::string_view name, FieldList& list) override {
        ListSize size;
        if (!Take(name, size)) {
            return;
        }
        // The elements must exist before VisitElement can write into them.
        list.resize(size.n);
        for (std::size_t i = 0; i < size.n; ++i) {
            list.VisitElement(i, *this);
        }
    }

private:
    // Hands out the next value if it holds exactly a T, and moves on only then. After the first
    // failure it refuses everything, since later values could land in the wrong fields.
    template <class T>
    bool Take(std::string_view name, T& out) {
        if (failed_) {
            return false;
        }
        if (next_ >= values_.size() || !std::holds_alternative<T>(values_[next_])) {
            Mismatch(name);
            return false;
        }
        out = std::get<T>(values_[next_++]);
        return true;
    }

    // Fields() must visit the same fields for the copy as for the original.
    void Mismatch(std::string_view name) {
        // Also limits the log to one error per component, as Take returns early from now on.
        // Fields written before this point keep their copied values.
        failed_ = true;
        Debug::LogError("Copying " + target_.GetTypeName() + " of '" + target_.gameObject().name +
                        "': its fields differ at '" + std::string(name) +
                        "'; the rest keep their defaults");
    }

    const std::vector<FieldValue>& values_;
    const std::unordered_map<const Object*, Object*>& copies_;
    const Component& target_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

} // namespace

// Shared by the whole recursion. The map also covers GameObjects, while the pairs list only what
// has Fields to copy, transforms included.
struct ObjectCloner::Context {
    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<Component*, Component*>> components; // original, copy
};

GameObject* ObjectCloner::Clone(const GameObject& original, const Placement& placement,
                                std::unordered_map<const Object*, Object*>* copies) {
    Scene* scene = Runtime::Get().activeScene();
    // Checked before anything is built; with a parent, no active scene is needed.
    if (placement.parent == nullptr && scene == nullptr) {
        throw std::logic_error("No active scene to instantiate '" + original.name + "' in");
    }
    // Declared outside the block because the callbacks run when the batch ends, and one of them
    // may destroy the copy. The reference then reads null, where a raw pointer would dangle.
    ObjectRef<GameObject> result;
    {
        // Awake and OnEnable wait until the copy is complete and in place.
        ActivationBatch batch;
        Context context;
        std::unique_ptr<GameObject> owned(new GameObject(original.name + "(Clone)"));
        GameObject& copy = *owned;
        const Transform& source = original.transform();
        Transform* parent = placement.parent;
        if (parent != nullptr) {
            // Only the upward link is set now. The parent's child list gets the copy after
            // CopyStructure, which would otherwise meet the copy among the children it walks if
            // parent lies inside the original's own tree.
            copy.transform_->parent_ = parent;
        }
        CopyStructure(original, copy, context);
        CopyFields(context);

        // Fetched only now, because CopyStructure may have replaced the transform.
        Transform& placed = copy.transform();
        if (parent != nullptr) {
            parent->children_.push_back(std::move(owned));
        } else {
            copy.scene_ = scene;
            scene->roots_.push_back(std::move(owned));
            // A root's local pose is its world pose. An original at local x 1 under an unrotated,
            // unscaled parent at x 10 gives a root at x 11.
            placed.localPosition_ = source.position();
            placed.localRotation_ = source.rotation();
        }
        // Position and rotation are independent; one that is not given keeps the pose set so far.
        if (placement.position) {
            placed.SetPosition(*placement.position);
        }
        if (placement.rotation) {
            placed.SetRotation(*placement.rotation);
        }
        // Must come before the batch closes and after placement, so that Awake and OnEnable find
        // the copy in its final position.
        Lifecycle::SyncHierarchy(copy);
        result = &copy;
        if (copies != nullptr) {
            *copies = context.copies;
        }
    }
    return result.get(); // null if a callback destroyed the copy at once
}

// Copies one object, then recurses into its children. Each copy enters the map as it is made, so
// the map is complete when the outermost call returns.
void ObjectCloner::CopyStructure(const GameObject& original, GameObject& copy, Context& context) {
    context.copies[&original] = &copy;
    copy.tag = original.tag;
    copy.layer_ = original.layer_;
    // Written straight to the field; the state takes effect in Clone's SyncHierarchy.
    copy.activeSelf_ = original.activeSelf_;

    const Transform& source = original.transform();
    // A new GameObject starts with a plain Transform, so a derived kind has to be made by its own
    // factory.
    if (typeid(source) != typeid(Transform) && source.factory_ != nullptr) {
        copy.ReplaceTransform(source.factory_(), source.factory_);
    }
    // Taken after the possible replacement, so that the map and the children refer to the final
    // transform.
    Transform& target = copy.transform();
    target.localPosition_ = source.localPosition_;
    target.localRotation_ = source.localRotation_;
    target.localScale_ = source.localScale_;
    context.copies[&source] = &target;
    // Fields takes non-const references even for reading, hence the cast; the collector only reads
    // through them.
    context.components.emplace_back(const_cast<Transform*>(&source), &target);

    for (const auto& component : original.components_) {
        if (component->factory_ == nullptr) {
            Debug::LogError("Can't copy " + component->GetTypeName() + " of '" + original.name +
                            "'");
            continue;
        }
        Component& added = copy.Attach(component->factory_(), component->factory_);
        // Set before any callback can run, so a disabled behaviour does not get enabled on the
        // way. The cast relies on the factory making the same type as the original.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) {
            static_cast<Behaviour&>(added).enabled_ = behaviour->enabled_;
        }
        context.copies[component.get()] = &added;
        context.components.emplace_back(component.get(), &added);
    }

    // Children keep their plain names and their order; only the top object gets "(Clone)".
    for (const auto& child : source.children_) {
        std::unique_ptr<GameObject> childCopy(new GameObject(child->name));
        GameObject& next = *childCopy;
        next.transform_->parent_ = &target;
        target.children_.push_back(std::move(childCopy));
        CopyStructure(*child, next, context);
    }
}

void ObjectCloner::CopyFields(const Context& context) {
    // Each pair has its own collector and applier, so a mismatch in one component leaves the
    // others unaffected.
    for (const auto& [original, copy] : context.components) {
        FieldCollector collector;
        original->Fields(collector);
        FieldApplier applier(collector.values, context.copies, *copy);
        copy->Fields(applier);
    }
}
