#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <memory>

class GameObject;
struct JewelItem;

// A ring slot on a finger (or the item list's preview ring): shows a catalogue ring with its
// gem, or nothing.
class Jewel : public Behaviour {
public:
    void SetJewel(const std::shared_ptr<JewelItem>& data);
    // The ring shown, or null when the slot shows none.
    std::shared_ptr<JewelItem> GetJewel() const;
    void RemoveJewel();
    void StartEvent();

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
