#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

class Animator;

// The white flash over the screen when a photo is taken: its animator's bool "Start" plays the
// flash, whose clip clears it again at its end (startBlic).
class Blic : public Behaviour {
public:
    ObjectRef<Animator> animator;

    // Shutter sound, flash, and the menu manager's capture.
    void opaliBlic();
    // The flash clip's end.
    void startBlic();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Blic>& r);

protected:
    void Start() override;
};
