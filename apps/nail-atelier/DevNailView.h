#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

class Farbanje;
class FarbanjeManager;
class Renderer;
template <class T>
class MethodRegistry;

// Development stand-in for the hand's nails, the finger camera and the menu manager's set-up: on
// Awake it puts the game into brush painting on the hand and makes its painter and brush presets
// the scene's (SC); a press on one of the five nail quads makes that nail the painted one (as
// zooming to a finger does), and every frame each quad shows its nail's painting texture. Must
// come before the painter on its object, so that the painter wakes in the nail mode and its press
// handling already paints into the chosen nail.
class DevNailView : public Behaviour {
public:
    ObjectRef<Farbanje> painter;
    ObjectRef<FarbanjeManager> manager;
    // The nail quads, thumb to little finger; each has a collider on the nail layer.
    std::vector<ObjectRef<Renderer>> nails;

    // The nail index (0 ... 4) being painted; -1 before the first press on a nail.
    int chosenNail() const { return chosen_; }
    // Makes nail 0 ... 4 the painted one.
    void ChooseNail(int index);

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<DevNailView>& r);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    int NailUnderPointer() const;

    int chosen_ = -1;
};
