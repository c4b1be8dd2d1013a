#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

#include <memory>
#include <string_view>

struct CirkonItem;

// A placed rhinestone: its gem mesh and colour come from its design record. The gem is drawn by
// a child of the instance, so the appear clip can grow it without touching the placed scale.
class Cirkon : public Behaviour {
public:
    static constexpr std::string_view kAppearClip = "Gem se pojavljuje";
    static constexpr std::string_view kIdleClip = "Idle Gems";
    static constexpr std::string_view kColorSlot = "_BaseColor";

    std::shared_ptr<CirkonItem> dataItem;

    void SetCirkon(const std::shared_ptr<CirkonItem>& data);
    void SetCirkonXML(const std::shared_ptr<CirkonItem>& data);
    // The record with the instance's current local placement written into it (the same record).
    std::shared_ptr<CirkonItem> GetDataItem();
    // Sent by the appear clip: played backwards it hands over to the idle shimmer.
    void StartEvent();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Cirkon>& r);
};
