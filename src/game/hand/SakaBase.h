#pragma once

#include "game/core/SakaItem.h"
#include "game/core/SaveItem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <cstdint>
#include <memory>
#include <string>

class Camera;
class GameObject;
class NokatBase;
class RenderTexture;
class Texture2D;

// How long each step of the last SaveDesign took, in milliseconds (for the benchmark).
struct SaveDesignTimings {
    double xml = 0;
    double nailPngs = 0;
    double index = 0;
    double capture = 0;
    double resize = 0;
    double thumbnail = 0;
};

// The hand (or foot) model's component: skin tint, nail shape, applying, copying, opening and
// saving whole designs. Both models sit in the design scene; the one not in use removes its
// extra objects when the scene starts and does nothing else.
class SakaBase : public Behaviour {
public:
    // The design being edited, shared by the whole game.
    static inline std::shared_ptr<SakaItem> sakaItem = std::make_shared<SakaItem>();

    ObjectRef<GameObject> holderNoktiMesh;
    std::string dataPathScreenshoot;
    ObjectRef<Camera> thumbCamera;
    ObjectRef<Camera> mainCamera;
    bool isSetFirstTime = false;
    std::shared_ptr<RenderTexture> thumbRenderTex;

    // The thumbnail's path for a save number.
    std::string ThumbnailPath(std::int32_t saveNumber) const;

    // false (logged) when the shape is already applied.
    bool SetShape(const std::string& shape);
    void SetBojaKoze(std::int32_t kozaIndex);
    void SetSaka(const std::shared_ptr<SakaItem>& saka);
    void LoadDesign(const std::shared_ptr<SaveItem>& save);
    // Nail numbers 1 ... 5.
    void CopyFromTo(std::int32_t from, std::int32_t to);
    void RefreshListNokti(bool copy);
    void LoadTextureNokti(std::int32_t loadIndex);
    void SaveTextureNokti();
    void SetBaseTexture(const std::shared_ptr<Texture2D>& tex);
    // Design file, nail textures, index entry, then the thumbnail over the next frames.
    Task SaveDesign();
    // Starts SaveDesign on this component (the save button's handler).
    void StartSaveDesign();

    // True while this component serves the model in use.
    bool inUse() const { return inUse_; }
    const SaveDesignTimings& lastSaveTimings() const { return timings_; }

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<SakaBase>& r);

protected:
    void Awake() override;
    void Start() override;

private:
    static NokatBase* Nail(std::int32_t i);
    void RemoveUnusedModel() const;
    void ApplyShapeTo(GameObject& nail, const std::string& shape) const;
    Task RefreshPainterAfterStartTextures();

    bool inUse_ = false;
    SaveDesignTimings timings_;
};
