#pragma once

#include "game/core/MyPoint.h"
#include "game/painting/BrushStamp.h"
#include "game/painting/PixelArray.h"
#include "game/painting/UndoHistory.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Camera;
class GameObject;
class Image;
class MeshCollider;
class PatternStencilCreator;
class Renderer;
class Sprite;
class Texture2D;
template <class T>
class MethodRegistry;

// The painter: brush masks, the per-frame stroke loop, and the five nails' painting textures
// with the current nail's undo history.
//
// Each nail has a 512 x 512 painting texture (alpha is polish coverage) and a glitter mask of
// half its size. The painter's two pixel buffers share the current nail's textures' own pixel
// stores, so stamps land in the textures directly; after every batch of stamps only the
// rectangle they changed is marked for upload.
class Farbanje : public Behaviour {
public:
    Farbanje();
    ~Farbanje() override;

    // ---- cameras ----
    ObjectRef<Camera> kamera;
    ObjectRef<Camera> kameraNail;
    ObjectRef<Camera> kameraFoot;

    // ---- textures and undo ----
    UndoHistory listUndo;
    UndoHistory listUndoMaskaSljokice;
    std::int32_t maxUndo = 5;
    bool isDrawSomething = false;
    // Before the first nail is chosen: the scene's blank templates.
    std::shared_ptr<Texture2D> teksturaFarbe;
    std::shared_ptr<Texture2D> teksturaFarbeClear;
    std::shared_ptr<Texture2D> teksturaFarbeMaskaSljokice;
    std::shared_ptr<Texture2D> teksturaFarbeClearMaskaSljokice;
    MyPoint dimenzijeFarbe;

    // ---- brush ----
    std::shared_ptr<Texture2D> teksturaCetkice;
    MyPoint dimenzijeCetkice;
    std::int32_t poluvisinaCetkice = 0;
    std::int32_t polusirinaCetkice = 0;
    std::int32_t cetMaxDole = 0;
    std::int32_t cetMaxGore = 0;
    std::int32_t cetMaxLevo = 0;
    std::int32_t cetMaxDesno = 0;
    std::int32_t cetIndexCentra = 0;
    bool sprejCetkica = false;
    bool parametarskaCetkica = false;
    bool promenjeniParametri = false;
    AnimationCurve fallofKriva{{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.0f}};
    AnimationCurve fallofKrivaSprej{{0.0f, 1.0f}, {0.36f, 0.28f}, {1.0f, 0.0f}};
    std::uint8_t intenzitetAlfe = 0;
    // The scene gives the radius and the polish colour; these stand in until it does.
    std::int32_t poludimenzija = 40;
    std::int32_t poludimenzijaMax = 0;
    Color32 bojaAlfe{255, 0, 0, 255};
    float stdDev = 0.0f;

    PixelArray arrayFarbeMaskaSljokice;
    PixelArray arrayFarbe;
    PixelArray arrayCetkice;

    Color32 bojaCetkice{0, 0, 0, 0};
    std::int32_t alfa1 = 0;

    // ---- stroke ----
    ObjectRef<Renderer> rendererPogodak;
    ObjectRef<MeshCollider> colliderPogodak;
    MyPoint texPozicija;
    // (0, 0) means no previous point in the current stroke.
    MyPoint texPozicijaOld;
    Vector3 prethodnaPozicija;
    Vector3 lastDirection;
    std::int32_t suzenjeNaKraju = 1;
    std::int32_t suzenjeNaPocetku = 1;
    float lastDistance = 0.0f;
    std::int32_t scaleTex = 2;
    std::int32_t countFrame = 0;
    std::int32_t prored = 0;
    ObjectRef<Renderer> rendererTrenutnogNokta;
    std::int32_t stikerX = 0;
    std::int32_t stikerY = 0;
    bool teksturaSaBojenjem = false;
    bool isTackastaPecat = false;
    // "glitter" makes strokes add glitter; any other finish removes it.
    std::string lakType = "glitter";
    std::vector<std::shared_ptr<Texture2D>> listTexture;
    std::vector<std::shared_ptr<Texture2D>> listTextureMaskaSljokice;
    ObjectRef<PatternStencilCreator> stencil;
    std::shared_ptr<Sprite> testSprite;

    // Shared by every painter: stencil reduction and mirroring (the stencil placer toggles them).
    static inline std::int32_t scaleTexPatterrn = 1;
    static inline std::int32_t rotateTexX = 1;
    static inline std::int32_t rotateTexY = 1;

    // Rays reach the nails only (layer 8) within this distance.
    static constexpr float kRayLength = 500.0f;
    static constexpr int kNailLayerMask = 1 << 8;
    // A stroke's release extends it by at most this many screen pixels along its last direction.
    static constexpr float kMaxTail = 16.0f;
    // Radius of the disc brush while a stroke that began off the nail grows back.
    static constexpr std::int32_t kPressRadius = 4;
    static constexpr std::int32_t kTaperMinRadius = 5;
    static constexpr std::int32_t kNailCount = 5;

    void Fields(FieldVisitor& visitor) override;

    // ---- brushes ----
    // Builds a mask into arrayBrush: a disc (isParametarska or the spray selected; sizeBrush is
    // the radius), else the stencil mask (isModePattern; sizeBrush receives its reach), else the
    // textured brush or point stamp. colorBrush is not read: the colour is bojaAlfe.
    void SetCetkicu(PixelArray& arrayBrush, std::int32_t& sizeBrush, Color32 colorBrush,
                    bool isParametarska, bool isModePattern);
    // Without a sprite: the tinted textured brush at sub-sampling scale. With one: copies the
    // sprite's picture into teksturaCetkice. Either way starts the refresh task.
    void SetTeksturaCetkicu(std::int32_t scale, const std::shared_ptr<Sprite>& spriteBrush);
    void UcitajCetkicu();
    void ResetTeksturaCetkice();
    void SetBrush(Color32 colorAlfa);
    void SetBrush(std::int32_t poluDim);
    void SetBrush(std::int32_t poluDim, Color32 colorAlfa, const AnimationCurve* kriva);
    void SetSprejCetkicu();
    void SetParametarskuCetkicu(std::int32_t size);

    // ---- strokes ----
    // Casts the painting camera's ray through a screen point at the nails; on a hit sets
    // texPozicija to the painting pixel under it.
    bool PronadjiTackuSudara(Vector3 rayVector);
    // Stamp positions from texPozicijaOld to texPozicija (valid until the next call).
    const std::vector<MyPoint>& NamestiListuTacakaZaFarbanje();
    // Stamps arrayBrush at the first n positions. tempArraySljokice may be null (no glitter).
    void NamestiListuBojaZaTexturu(std::span<const MyPoint> arrayOfPozicije, std::int32_t n,
                                   bool isEndOfLine, bool isModeStencil, PixelArray& tempArrayFarbe,
                                   std::int32_t sizeBrush, Color32 colorBrush,
                                   PixelArray& arrayBrush, bool isParametarska,
                                   PixelArray* tempArraySljokice, std::int32_t numOfRepeat);
    void UpdateBaseTexture(bool isMoveFinished);
    void UpdateSljokiceTexture(bool isMoveFinished);

    // ---- nail textures and undo ----
    void UcitajFarbu();
    // index 0 ... 4: nail index + 1 becomes the painted nail, with a fresh undo history.
    void SetNokatZaFrabanje(std::int32_t index);
    void LoadTextureFromHand();
    void ResetTexture();
    void Clear();
    void PushToUndo();
    void UndoAction();
    void CopyDizajn(std::int32_t from, std::int32_t to);
    // Re-reads the painting buffer from its texture one frame after a brush or pattern change.
    void Refresh();

    // ---- stencils and patterns ----
    // Chooses the stencil image and applies it (RefreshPattern).
    void SetPatternSprite(const std::shared_ptr<Sprite>& sPatern);
    // The stencil called name on the stencil sheet; an unknown name logs and changes nothing.
    void SetPatternSpriteByName(const std::string& name);
    void SetPatternImage(const Image* img);
    // Copies the chosen image into the brush picture; in the Stencil mode also rebuilds the
    // stencil mask and its preview. Choosing any image while the spray is not selected selects
    // the disc brush.
    void RefreshPattern();
    // Cycles the stencil reduction 1x -> 2x -> 4x -> 1x, shown on btn's text.
    void TestScaleFactor(GameObject* btn);
    // Mirrors the stencil vertically; btn's "Image" / "ImageInvert" children show which way.
    void TestFlipVertical(GameObject* btn);
    // Steps btn's number through the test patterns "Pattern_0" ... "Pattern_63".
    void TestPatternSprite(GameObject* btn);
    // Stamps the stencil where the preview shows it, repeated around the nail.
    void FarbamoCeoStencilSticker();
    // Blends pattern cell (paternX, paternY) of a 512 x 512 sheet of 2 x 2 cells, enlarged 2x,
    // over the whole painting in bojaPatern (the cell's alpha is the pattern). One undo step.
    void SetPatern(const Texture2D& teksturaPaterna, std::int32_t paternX, std::int32_t paternY,
                   Color bojaPatern);
    // Paints horizontal band index of 8 * scaleTexPatterrn bands in col.
    void FarbamoHorizontalSegment(std::int32_t index, PixelArray& tempArrayFarbe, Color col);
    // Stencil moves need no work here: the preview shows the offset and a stamp reads it.
    void PositionStencilChange() {}

    static void RegisterMethods(MethodRegistry<Farbanje>& r);

    // What the painter last asked of the undo buttons (shown after a stroke, hidden when the
    // history is back to one snapshot).
    bool undoButtonsShown() const { return undoButtonsShown_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool PaintingMode() const;
    bool DiscSelected() const { return parametarskaCetkica; }
    void RebuildMask();
    void StampList(std::span<const MyPoint> positions, bool isEndOfLine);
    void UploadBoth();
    void ShowOnHitNail();
    void Taper(bool isEndOfLine);
    void StampNormal(std::span<const MyPoint> positions, std::int32_t n, PixelArray& tempArrayFarbe,
                     PixelArray& arrayBrush, PixelArray* tempArraySljokice);
    void StampStencilMode(std::span<const MyPoint> positions, std::int32_t n,
                          PixelArray& tempArrayFarbe, std::int32_t sizeBrush,
                          PixelArray& arrayBrush, PixelArray* tempArraySljokice,
                          std::int32_t numOfRepeat);
    void SetActiveUndoBtns(bool active);
    void HandToNail(std::int32_t nail, const std::shared_ptr<Texture2D>& farba,
                    const std::shared_ptr<Texture2D>& maska);

    void ApplyPatternPixels(const Texture2D& sheet, std::int32_t paternX, std::int32_t paternY,
                            Color bojaPatern);
    std::shared_ptr<Sprite> IndicatorSprite() const;

    void OnPress(Vector3 pointer);
    void OnHeld(Vector3 pointer);
    void OnMoveStep(Vector3 pointer, float step);
    void OnRelease();
    void PaintTail();
    Task RefreshTask();

    BrushStamp stamper_;
    std::vector<MyPoint> positions_;
    bool undoButtonsShown_ = false;
};
