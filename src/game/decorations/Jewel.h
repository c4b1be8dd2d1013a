#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

#include <memory>
#include <string_view>

class GameObject;
class Renderer;
struct JewelItem;

// A ring slot on a finger (or the item list's preview ring): shows a catalogue ring with its
// gem, or nothing.
class Jewel : public Behaviour {
public:
    static constexpr std::string_view kRingChild = "RingWithStone";
    static constexpr std::string_view kGemChild = "Rhinestone";
    static constexpr std::string_view kAppearClip = "Gem se pojavljuje";
    static constexpr std::string_view kIdleClip = "Idle Gems";

    // The record last shown; kept (shared, not copied) after the ring is hidden.
    std::shared_ptr<JewelItem> dataItem;
    // The library whose children hold the ring meshes by name.
    ObjectRef<GameObject> ringsMesh;

    void SetJewel(const std::shared_ptr<JewelItem>& data);
    // The ring shown, or null when the slot shows none.
    std::shared_ptr<JewelItem> GetJewel() const;
    void RemoveJewel();
    void StartEvent();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Jewel>& r);

protected:
    void Awake() override;

private:
    Renderer* ChildRenderer(std::string_view child) const;
    void ShowGem(const JewelItem& data);
};
