/*
 * Turns pointer input into brush strokes on the nail textures, and keeps the five nails' textures
 * and an undo history. In a painting mode, Update sorts a frame's input into press, hold or
 * release; a ray cast turns the pointer into a texture position, StampList blends the brush mask
 * into two pixel buffers through BrushStamp, and UploadBoth publishes them. The buffers share
 * their pixel store with the current paint and glitter textures, so exchanging those textures must
 * be followed by UcitajFarbu. Mask and shape members are rebuilt together when radius or colour
 * changes. Undo snapshots are taken after a stroke, not before it.
 */
#include "game/painting/Farbanje.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/hand/NokatBase.h"
#include "game/menus/ApplicationManager.h"
#include "game/painting/BrushMask.h"
#include "game/painting/PatternStencilCreator.h"
#include "game/painting/StrokePath.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using NailMode = GlobalEnum::NailMode;

// The nail objects 1 ... 5 (thumb to little finger, big toe to little toe) of the model shown.
GameObject* NailObject(std::int32_t nail) {
    // Nails count from 1 here while listTexture counts from 0, so callers with a list index pass
    // index + 1. Callers must handle a null result.
    if (nail < 1 || nail > Farbanje::kNailCount) {
        return nullptr;
    }
    return ParserPlacement::getSakaObject(nail);
}

// Puts the duplicate in a shared object of its own, so that a list entry, a nail and teksturaFarbe
// can all hold the same texture.
std::shared_ptr<Texture2D> DuplicateOf(const Texture2D& tex) {
    return std::make_shared<Texture2D>(tex.Duplicate());
}

std::int32_t PixelCount(const Texture2D& tex) {
    return tex.width() * tex.height();
}

// Points buffer at tex's own pixel store, with tex's width as row width.
void ShareStore(PixelArray& buffer, Texture2D& tex) {
    // From here on a stamp into buffer writes straight into tex's pixels; only the upload is left
    // for Publish.
    buffer.SetArray(tex.width(), tex.SharedPixels());
}

// Marks for upload what the buffer changed in tex (without mipmaps). A buffer that is not tex's
// own store is written into tex whole.
void Publish(PixelArray& buffer, Texture2D& tex) {
    // Taken before the branch, so the rectangle is used up in either case; the whole-texture copy
    // below has no need of it.
    const PixelRect changed = buffer.TakeChanged();
    if (buffer.GetArray() == tex.SharedPixels()) {
        tex.MarkRegionChanged(changed);
    } else if (buffer.GetArray()) {
        tex.SetPixels32(*buffer.GetArray());
    }
    tex.Apply(false);
}

// Writes source's pixels into dest, uploads them, and points buffer at dest's store.
void Overwrite(Texture2D& dest, const Texture2D& source, PixelArray& buffer) {
    // With dest and source the same object there is nothing to copy, but the buffer is still
    // pointed at the store. Sharing comes last so that the buffer refers to the store dest has
    // after the write.
    if (&dest != &source) {
        dest.SetPixels32(std::span(source.data(), static_cast<std::size_t>(PixelCount(source))));
        dest.Apply(false);
    }
    ShareStore(buffer, dest);
}

// For pointer positions in screen pixels; z plays no part in the distance.
float PlanarDistance(Vector3 a, Vector3 b) {
    return Vector2::Distance(a.xy(), b.xy());
}

float PlanarDistance(MyPoint a, MyPoint b) {
    return Vector2::Distance({static_cast<float>(a.x), static_cast<float>(a.y)},
                             {static_cast<float>(b.x), static_cast<float>(b.y)});
}

// The smallest pointer movement, in screen pixels, that counts as a stroke step.
float MoveThreshold() {
    // The division is done in integers before the cast: a screen 1080 pixels wide gives 5, not
    // 5.4.
    return static_cast<float>(Screen::width() / 200);
}

} // namespace

Farbanje::Farbanje() = default;
Farbanje::~Farbanje() = default;

// Hands the visitor each field with its name as a separate string, so renaming a member does not
// change that string by itself.
void Farbanje::Fields(FieldVisitor& visitor) {
    visitor.Field("kameraNail", kameraNail);
    visitor.Field("kameraFoot", kameraFoot);
    // The blank templates each nail's textures start from; the scene sets them.
    visitor.Field("teksturaFarbe", teksturaFarbe);
    // Start replaces this and the glitter counterpart with duplicates of the two painting textures
    // when both of those are set.
    visitor.Field("teksturaFarbeClear", teksturaFarbeClear);
    visitor.Field("teksturaFarbeMaskaSljokice", teksturaFarbeMaskaSljokice);
    visitor.Field("teksturaFarbeClearMaskaSljokice", teksturaFarbeClearMaskaSljokice);
    visitor.Field("teksturaCetkice", teksturaCetkice);
    visitor.Field("testSprite", testSprite);
    visitor.Field("maxUndo", maxUndo);
    visitor.Field("sprejCetkica", sprejCetkica);
    visitor.Field("parametarskaCetkica", parametarskaCetkica);
    visitor.Field("poludimenzija", poludimenzija);
    visitor.Field("bojaAlfe", bojaAlfe);
    visitor.Field("fallofKriva", fallofKriva);
    visitor.Field("fallofKrivaSprej", fallofKrivaSprej);
    visitor.Field("suzenjeNaPocetku", suzenjeNaPocetku);
    visitor.Field("suzenjeNaKraju", suzenjeNaKraju);
    visitor.Field("scaleTex", scaleTex);
    visitor.Field("stikerX", stikerX);
    visitor.Field("stikerY", stikerY);
    visitor.Field("teksturaSaBojenjem", teksturaSaBojenjem);
    visitor.Field("isTackastaPecat", isTackastaPecat);
    visitor.Field("lakType", lakType);
}

// ---------------------------------------------------------------- brushes

void Farbanje::SetCetkicu(PixelArray& arrayBrush, std::int32_t& sizeBrush, Color32 /*colorBrush*/,
                          bool isParametarska, bool isModePattern) {
    // Chooses among three mask sources: a computed disc, a stencil tile or a brush image. Spray
    // takes precedence, since its flag alone picks the curve. sizeBrush is a reference that
    // RebuildMask binds to poludimenzija, so a write to it there changes the brush radius itself.
    if (isParametarska || sprejCetkica) {
        const AnimationCurve& curve = sprejCetkica ? fallofKrivaSprej : fallofKriva;
        const auto built = BrushMask::BuildDisc(arrayBrush, sizeBrush, poludimenzija, curve,
                                                intenzitetAlfe, bojaAlfe);
        // These members describe the mask just built, and StampNormal passes them on beside it.
        // Changing the mask without them would make the stamper read it with the wrong centre and
        // extent.
        dimenzijeCetkice = built.shape.dimenzije;
        poluvisinaCetkice = built.shape.poluvisina;
        polusirinaCetkice = built.shape.polusirina;
        cetIndexCentra = built.shape.indexCentra;
        stdDev = built.lastT;
        alfa1 = built.lastAlpha;
        return;
    }
    if (!teksturaCetkice) {
        Debug::LogError("SetCetkicu: no brush texture");
        return;
    }
    // The stencil path leaves the shape members alone: StampStencilMode works from sizeBrush,
    // which receives the stencil's reach here.
    if (isModePattern) {
        sizeBrush = BrushMask::BuildStencil(arrayBrush, *teksturaCetkice, scaleTexPatterrn,
                                            rotateTexX, rotateTexY, bojaAlfe);
        return;
    }
    const BrushMask::Cell cell = isTackastaPecat ? BrushMask::PointStampCell(stikerX, stikerY)
                                                 : BrushMask::WholeImage(*teksturaCetkice);
    BrushMaskShape shape;
    // When no mask can be built from the image, the shape members keep their previous values.
    if (BrushMask::BuildTextured(arrayBrush, *teksturaCetkice, cell, scaleTex, teksturaSaBojenjem,
                                 bojaAlfe, shape)) {
        dimenzijeCetkice = shape.dimenzije;
        poluvisinaCetkice = shape.poluvisina;
        polusirinaCetkice = shape.polusirina;
        cetIndexCentra = shape.indexCentra;
    }
}

// Without a sprite this switches to the textured brush, using the picture already in
// teksturaCetkice at the given scale. With a sprite it only replaces that picture: scale is
// ignored, and the disc and spray flags stay as they were.
void Farbanje::SetTeksturaCetkicu(std::int32_t scale, const std::shared_ptr<Sprite>& spriteBrush) {
    if (!spriteBrush) {
        teksturaSaBojenjem = true;
        promenjeniParametri = true;
        parametarskaCetkica = false;
        sprejCetkica = false;
        scaleTex = scale;
        intenzitetAlfe = 255;
        Debug::Log("SetTeksturaCetkicu " + std::to_string(scale));
        Refresh();
        return;
    }
    teksturaSaBojenjem = false;
    // All four values are rounded up separately, so x 10.2 becomes 11 and width 20.5 becomes 21.
    // The bounds test below therefore has to use the rounded numbers.
    const int x = Mathf::CeilToInt(spriteBrush->rect.x);
    const int y = Mathf::CeilToInt(spriteBrush->rect.y);
    const int w = Mathf::CeilToInt(spriteBrush->rect.width);
    const int h = Mathf::CeilToInt(spriteBrush->rect.height);
    const Texture2D* source = spriteBrush->texture.get();
    // The null test comes first because the later terms read source. Passing all of them
    // guarantees that the row copy below stays within the source picture.
    if (source == nullptr || w < 1 || h < 1 || x < 0 || y < 0 || x + w > source->width() ||
        y + h > source->height()) {
        Debug::LogError("SetTeksturaCetkicu: sprite '" + spriteBrush->name +
                        "' has no picture inside its texture");
        Refresh();
        return;
    }
    if (!teksturaCetkice) {
        teksturaCetkice = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
    }
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = y; row < y + h; ++row) {
        // Rows are cut out of the wider source one at a time. For x = 2, y = 3 and a source 64
        // pixels wide, line starts at pixel 192 and the copy at 194. The cast comes before the
        // multiplication so that the product is formed in the wider type.
        const Color32* line = source->data() + static_cast<std::ptrdiff_t>(row) * source->width();
        pixels.insert(pixels.end(), line + x, line + x + w);
    }
    teksturaCetkice->SetPixels32(pixels);
    teksturaCetkice->Apply(false);
    Debug::Log(std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
               std::to_string(h) + ", " + std::to_string(pixels.size()));
    // teksturaSaBojenjem is false on this path, so unless it is raised again before the task runs,
    // the refresh ends without touching the paint.
    Refresh();
}

void Farbanje::UcitajCetkicu() {
    SetCetkicu(arrayCetkice, poludimenzija, bojaCetkice, parametarskaCetkica, false);
}

void Farbanje::ResetTeksturaCetkice() {
    SetTeksturaCetkicu(scaleTex, testSprite);
}

// Only marks the mask as outdated; Update rebuilds it before it handles the next input.
void Farbanje::SetBrush(Color32 colorAlfa) {
    bojaAlfe = colorAlfa;
    promenjeniParametri = true;
}

// Does not mark the mask as outdated, so the new radius shows at the next rebuild. The growth step
// is a tenth of the radius, rounded to nearest: 24 gives 2, 25 gives 3, and a radius below 5 gives
// 0.
void Farbanje::SetBrush(std::int32_t poluDim) {
    poludimenzija = poluDim;
    poludimenzijaMax = poluDim;
    suzenjeNaPocetku = (poluDim + 5) / 10;
}

void Farbanje::SetBrush(std::int32_t poluDim, Color32 colorAlfa, const AnimationCurve* kriva) {
    // The radius overload does not request a rebuild, but the colour overload does, so one rebuild
    // picks up radius, colour and curve together. A null kriva keeps the current curve.
    SetBrush(poluDim);
    SetBrush(colorAlfa);
    if (kriva != nullptr) {
        fallofKriva = *kriva;
    }
}

void Farbanje::SetSprejCetkicu() {
    // With this flag off, NamestiListuBojaZaTexturu skips Taper for StampList's strokes, so the
    // radius of 100 does not change along a spray stroke. poludimenzijaMax keeps the value of the
    // last disc brush.
    parametarskaCetkica = false;
    sprejCetkica = true;
    intenzitetAlfe = 255;
    poludimenzija = 100;
    promenjeniParametri = true;
}

void Farbanje::SetParametarskuCetkicu(std::int32_t size) {
    sprejCetkica = false;
    poludimenzija = size;
    // The full radius is stored separately because poludimenzija itself varies during a stroke;
    // Taper grows it back towards this value.
    poludimenzijaMax = size;
    intenzitetAlfe = 255;
    parametarskaCetkica = true;
    suzenjeNaPocetku = (size + 5) / 10;
    promenjeniParametri = true;
}

void Farbanje::RebuildMask() {
    SetCetkicu(arrayCetkice, poludimenzija, bojaCetkice, parametarskaCetkica, false);
}

// ---------------------------------------------------------------- strokes

void Farbanje::Awake() {
    // The model is read once here for the camera, whereas PronadjiTackuSudara reads isModelNail
    // again at each hit.
    kamera = GlobalVariables::isModelNail ? kameraNail : kameraFoot;
}

bool Farbanje::PaintingMode() const {
    return GlobalVariables::nailMode == NailMode::Stencil ||
           GlobalVariables::nailMode == NailMode::Brush;
}

void Farbanje::Update() {
    if (!PaintingMode()) {
        return;
    }
    if (GlobalVariables::clickedOnGUI) {
        // A touch on the interface paints nothing; the release that ends it reaches us after
        // the flag is lowered and must not record the previous stroke again.
        isDrawSomething = false;
        return;
    }
    // Several setter calls cost a single rebuild. The flag stays raised while the interface is
    // touched or another mode is active, and the rebuild precedes the input handling so that the
    // first stamp already has the new settings.
    if (promenjeniParametri) {
        RebuildMask();
        promenjeniParametri = false;
    }
    const Vector3 pointer = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    // Releases count in Brush mode only; a stencil tap has already stored its undo step in
    // OnPress.
    const bool up = Input::GetMouseButtonUp(0) && GlobalVariables::nailMode == NailMode::Brush;
    // A press and a release can fall into one frame. Held after both, the release came first
    // and ends the previous stroke; otherwise it ends a click shorter than a frame.
    const bool held = Input::GetMouseButton(0);
    if (down && up && held) {
        OnRelease();
    }
    if (down) {
        OnPress(pointer);
        if (up && !held) {
            OnRelease();
        }
    } else if (up) {
        OnRelease();
    } else {
        OnHeld(pointer);
    }
}

void Farbanje::OnPress(Vector3 pointer) {
    prored = 0;
    // The radius drops to kPressRadius here, but a Brush press that lands on a nail raises it to
    // full again before its dab. A stroke therefore starts thin only when the press misses the
    // nail and the pointer is dragged onto it, after which Taper widens it.
    if (DiscSelected()) {
        poludimenzija = kPressRadius;
        RebuildMask();
    }
    isDrawSomething = false;
    prethodnaPozicija = pointer;
    // A disc stroke's tail follows its own last step only; without this a disc tap after a
    // spray or textured stroke would extend along that stroke's last step.
    lastDistance = 0.0f;
    if (PronadjiTackuSudara(pointer)) {
        texPozicijaOld = texPozicija;
        if (GlobalVariables::nailMode == NailMode::Stencil) {
            FarbamoCeoStencilSticker();
            if (stencil) {
                stencil->ShiftVerticalPosition(); // repeated taps lay rows of the stencil
            }
            // A stencil tap is a complete step, so its snapshot is taken at once. isDrawSomething
            // stays false, which keeps a later release from storing the same state again.
            PushToUndo();
            SetActiveUndoBtns(true);
            return;
        }
    }
    if (!(PlanarDistance(prethodnaPozicija, pointer) < MoveThreshold())) {
        return;
    }
    if (!PronadjiTackuSudara(pointer) || isDrawSomething ||
        GlobalVariables::nailMode != NailMode::Brush) {
        return;
    }
    if (DiscSelected()) {
        poludimenzija = poludimenzijaMax;
        RebuildMask();
    }
    // Repeating the position builds up the partly transparent mask pixels, whose coverages add up.
    // Five is also kMaxCopyingPositions: with a sixth entry the stamper would leave the fully
    // covered pixels unpainted.
    const std::array<MyPoint, 5> dab = {texPozicija, texPozicija, texPozicija, texPozicija,
                                        texPozicija};
    StampList(dab, false);
    UploadBoth();
    // Tells OnRelease that there is something to store for undo.
    isDrawSomething = true;
}

void Farbanje::OnHeld(Vector3 pointer) {
    const bool held = Input::GetMouseButton(0);
    const bool brushMode = GlobalVariables::nailMode == NailMode::Brush;
    const float step = PlanarDistance(prethodnaPozicija, pointer);
    // prethodnaPozicija moves only when a step is taken, so slow drags add up. With a threshold of
    // 5 and 2 pixels of movement per frame, the distances are 2, 4 and 6, and the third frame
    // paints.
    if (held && step > MoveThreshold() && brushMode) {
        OnMoveStep(pointer, step);
        return;
    }
    if (held && sprejCetkica && brushMode && PronadjiTackuSudara(pointer)) {
        ++countFrame;
        // A spray held still keeps adding paint, one dab on every second such frame, so its
        // density grows with time at half the frame rate.
        if (countFrame >= 2) {
            countFrame = 0;
            const std::array<MyPoint, 1> dab = {texPozicija};
            StampList(dab, false);
            isDrawSomething = true;
            UploadBoth();
        }
    }
}

void Farbanje::OnMoveStep(Vector3 pointer, float step) {
    // Must be computed before prethodnaPozicija is overwritten. PaintTail later extends the stroke
    // along this screen direction.
    lastDirection = pointer - prethodnaPozicija;
    prethodnaPozicija = pointer;
    if (!PronadjiTackuSudara(pointer)) {
        // Forgets the last texture position when the pointer leaves the nail, so that a stroke
        // coming back on is not joined to the point where it left.
        texPozicijaOld = {0, 0};
        return;
    }
    if (texPozicija == texPozicijaOld) {
        return;
    }
    if (parametarskaCetkica || sprejCetkica) {
        StampList(NamestiListuTacakaZaFarbanje(), false);
    } else {
        // The textured brush stamps whole images side by side, never overlapping.
        constexpr float kImageGap = 1.15f;
        // A mask 100 pixels wide needs more than 115 texture pixels from the last image, whatever
        // the direction, since only the width is used. Returning here leaves texPozicijaOld at the
        // last image, so the distance keeps growing over later steps.
        if (!(PlanarDistance(texPozicijaOld, texPozicija) >
              static_cast<float>(dimenzijeCetkice.x) * kImageGap)) {
            return;
        }
        const std::array<MyPoint, 5> dab = {texPozicija, texPozicija, texPozicija, texPozicija,
                                            texPozicija};
        StampList(dab, false);
    }
    isDrawSomething = true;
    UploadBoth();
    texPozicijaOld = texPozicija;
    // Reached only after a stamp, so the length of the tail comes from the last step that painted.
    lastDistance = step;
}

void Farbanje::OnRelease() {
    // The tail has to come first: it starts from texPozicijaOld, which is reset below, and it must
    // be part of the snapshot. After a mere tap lastDistance is 0 and PaintTail stamps nothing.
    if (DiscSelected()) {
        PaintTail();
    }
    texPozicijaOld = {0, 0};
    if (isDrawSomething) {
        PushToUndo();
        SetActiveUndoBtns(true);
    }
}

void Farbanje::PaintTail() {
    const Vector2 origin = prethodnaPozicija.xy();
    const Vector2 direction = lastDirection.xy().normalized();
    // The clamp also bounds the ray casts below, since the loop makes one per screen pixel of
    // length.
    lastDistance = std::clamp(lastDistance, 0.0f, kMaxTail);
    suzenjeNaKraju = 1;
    // From the far end inwards, to the first point that lies on a nail.
    while (lastDistance > 0.0f) {
        const Vector2 p = origin + direction * lastDistance;
        prethodnaPozicija = Vector3(p);
        if (PronadjiTackuSudara(prethodnaPozicija)) {
            // Even when the point found falls on the texture pixel already painted, the search
            // ends here without a stamp.
            if (!(texPozicija == texPozicijaOld)) {
                StampList(NamestiListuTacakaZaFarbanje(), true);
                UploadBoth();
            }
            lastDistance = 0.0f;
            break;
        }
        // One screen pixel inwards per try: a length of 3.5 tests 3.5, 2.5, 1.5 and 0.5, then
        // gives up.
        lastDistance -= 1.0f;
    }
}

// Finds the nail under a screen position. On success texPozicija holds the texture pixel hit. On
// failure texPozicija is unchanged, although the renderer and collider members may already refer
// to the object that was hit.
bool Farbanje::PronadjiTackuSudara(Vector3 rayVector) {
    Camera* camera = kamera.get();
    if (camera == nullptr) {
        return false;
    }
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(rayVector), hit, kRayLength, kNailLayerMask)) {
        return false;
    }
    Transform* hitTransform = hit.transform();
    if (hitTransform == nullptr) {
        return false;
    }
    // The nail object is the collider's parent (foot) or grandparent (hand).
    Transform* nail = hitTransform->parent();
    if (nail != nullptr && GlobalVariables::isModelNail) {
        nail = nail->parent();
    }
    rendererTrenutnogNokta = nail != nullptr ? nail->GetComponent<Renderer>() : nullptr;
    rendererPogodak = hitTransform->GetComponent<Renderer>();
    colliderPogodak = hitTransform->GetComponent<MeshCollider>();
    if (!rendererPogodak || !rendererPogodak->sharedMaterial() || !colliderPogodak) {
        return false;
    }
    // With a texture 512 wide, coordinate 0.5 gives column 256 and exactly 1 gives 512, one past
    // the last column. The position is not clamped here; clipping is left to the stamping.
    texPozicija = {Mathf::FloorToInt(hit.textureCoord.x * static_cast<float>(dimenzijeFarbe.x)),
                   Mathf::FloorToInt(hit.textureCoord.y * static_cast<float>(dimenzijeFarbe.y))};
    return true;
}

// The result refers to positions_, which the next call refills, so it must be used before then.
// The radius is read before StampList runs Taper, so the path is laid out with the radius of the
// previous step.
const std::vector<MyPoint>& Farbanje::NamestiListuTacakaZaFarbanje() {
    StrokePath::Positions(texPozicijaOld, texPozicija, poludimenzija, sprejCetkica, positions_);
    return positions_;
}

void Farbanje::StampList(std::span<const MyPoint> positions, bool isEndOfLine) {
    NamestiListuBojaZaTexturu(positions, static_cast<std::int32_t>(positions.size()), isEndOfLine,
                              false, arrayFarbe, poludimenzija, bojaCetkice, arrayCetkice,
                              parametarskaCetkica, &arrayFarbeMaskaSljokice, 1);
}

// Common entry for normal and stencil stamping into buffers the caller supplies. The colour
// parameter is unused because the colour is already in the mask. arrayBrush is a reference, so a
// mask that Taper rebuilds in arrayCetkice is seen below, while sizeBrush is a copy and keeps its
// old value.
void Farbanje::NamestiListuBojaZaTexturu(std::span<const MyPoint> arrayOfPozicije, std::int32_t n,
                                         bool isEndOfLine, bool isModeStencil,
                                         PixelArray& tempArrayFarbe, std::int32_t sizeBrush,
                                         Color32 /*colorBrush*/, PixelArray& arrayBrush,
                                         bool isParametarska, PixelArray* tempArraySljokice,
                                         std::int32_t numOfRepeat) {
    Debug::Log("NamestiListuBojaZaTexturu = " + std::to_string(arrayOfPozicije.size()));
    if (isParametarska) {
        Taper(isEndOfLine);
    }
    // first() with a count beyond the span is undefined behaviour, so n is limited to the list: 8
    // with five positions stamps five.
    n = std::clamp(n, 0, static_cast<std::int32_t>(arrayOfPozicije.size()));
    const std::span<const MyPoint> positions = arrayOfPozicije.first(static_cast<std::size_t>(n));
    if (isModeStencil) {
        StampStencilMode(positions, n, tempArrayFarbe, sizeBrush, arrayBrush, tempArraySljokice,
                         numOfRepeat);
    } else {
        StampNormal(positions, n, tempArrayFarbe, arrayBrush, tempArraySljokice);
    }
}

// Changes the radius as a disc stroke advances, using prored as a call counter. At the end of a
// line the counter runs 1, 2, 0 and the radius shrinks at 1, down to kTaperMinRadius at the
// lowest.
void Farbanje::Taper(bool isEndOfLine) {
    if (isEndOfLine) {
        prored = prored >= 2 ? 0 : prored + 1;
        if (poludimenzija != kTaperMinRadius && prored == 1) {
            poludimenzija = std::max(kTaperMinRadius, poludimenzija - suzenjeNaKraju);
            RebuildMask();
        }
        return;
    }
    // A radius below 1 breaks the brush's contract; count it as 1 rather than divide by zero.
    const std::int32_t a = 50 / std::max(poludimenzija, 1);
    // The counter runs from 0 to a + 1, so while a stays the same the radius grows on one call in
    // a + 2. Radius 10 gives a = 5 and growth on every seventh call; above 50, a is 0 and it grows
    // on every second. A thin brush thus widens more slowly.
    prored = prored > a ? 0 : prored + 1;
    if (poludimenzija != poludimenzijaMax && prored == a) {
        poludimenzija = std::min(poludimenzijaMax, poludimenzija + suzenjeNaPocetku);
        RebuildMask();
    }
}

void Farbanje::StampNormal(std::span<const MyPoint> positions, std::int32_t n,
                           PixelArray& tempArrayFarbe, PixelArray& arrayBrush,
                           PixelArray* tempArraySljokice) {
    // Prepared anew for each list because Taper may just have rebuilt the mask, and spans read
    // from the old one would no longer fit it.
    stamper_.Prepare({&arrayBrush, cetIndexCentra, polusirinaCetkice, poluvisinaCetkice});
    const StampTarget target{&tempArrayFarbe, dimenzijeFarbe, tempArraySljokice,
                             lakType == "glitter"};
    // n tells the stamper whether this is a short dab, which copies fully covered mask pixels, or
    // a long segment, which leaves them alone.
    stamper_.StampAll(target, positions, n);
    // The cetMax members record the reach of the last position only; an empty list leaves them as
    // they were.
    if (!positions.empty()) {
        const StampReach reach = BrushStamp::NormalReach(positions.back(), dimenzijeFarbe,
                                                         polusirinaCetkice, poluvisinaCetkice);
        cetMaxLevo = reach.levo;
        cetMaxDesno = reach.desno;
        cetMaxDole = reach.dole;
        cetMaxGore = reach.gore;
    }
}

void Farbanje::StampStencilMode(std::span<const MyPoint> positions, std::int32_t /*n*/,
                                PixelArray& tempArrayFarbe, std::int32_t sizeBrush,
                                PixelArray& arrayBrush, PixelArray* tempArraySljokice,
                                std::int32_t numOfRepeat) {
    const StampTarget target{&tempArrayFarbe, dimenzijeFarbe, tempArraySljokice,
                             lakType == "glitter"};
    for (const MyPoint p : positions) {
        const StampReach reach = BrushStamp::StencilReach(p, dimenzijeFarbe, sizeBrush);
        cetMaxLevo = reach.levo;
        cetMaxDesno = reach.desno;
        cetMaxDole = reach.dole;
        cetMaxGore = reach.gore;
        // The number of copies around the nail is the product: scaleTex 2 with numOfRepeat 3 lays
        // six.
        BrushStamp::StampStencil(target, arrayBrush, p, reach, sizeBrush, scaleTex * numOfRepeat);
    }
}

void Farbanje::UpdateBaseTexture(bool /*isMoveFinished*/) {
    if (teksturaFarbe) {
        Publish(arrayFarbe, *teksturaFarbe);
    }
}

void Farbanje::UpdateSljokiceTexture(bool /*isMoveFinished*/) {
    if (teksturaFarbeMaskaSljokice) {
        Publish(arrayFarbeMaskaSljokice, *teksturaFarbeMaskaSljokice);
    }
}

// The glitter mask goes up with the paint because a stamp can alter it under either kind of
// finish: glitter adds to it, the others take away.
void Farbanje::UploadBoth() {
    UpdateBaseTexture(false);
    UpdateSljokiceTexture(false);
    ShowOnHitNail();
}

// The chosen nail was given its textures when it was chosen. A nail given others since (a
// reset hands out fresh blanks while the buffers keep the old ones) takes back what is painted.
void Farbanje::ShowOnHitNail() {
    NokatBase* nail = rendererTrenutnogNokta
                          ? rendererTrenutnogNokta->gameObject().GetComponent<NokatBase>()
                          : nullptr;
    if (nail == nullptr) {
        return;
    }
    if (nail->GetTexCrtanje() != teksturaFarbe) {
        nail->SetTexCrtanje(teksturaFarbe);
    }
    if (nail->GetTexMaskaSljokice() != teksturaFarbeMaskaSljokice) {
        nail->SetTexMaskaSljokice(teksturaFarbeMaskaSljokice);
    }
}

// ---------------------------------------------------------------- nail textures and undo

void Farbanje::Start() {
    // With saveItemPressed set, the lists are left as they are and no blanks are handed to the
    // nails. Otherwise each nail gets its own duplicates, so painting one leaves the others alone.
    if (!Parser::saveItemPressed) {
        listTexture.clear();
        listTextureMaskaSljokice.clear();
        if (teksturaFarbe && teksturaFarbeMaskaSljokice) {
            for (std::int32_t i = 0; i < kNailCount; ++i) {
                listTexture.push_back(DuplicateOf(*teksturaFarbe));
                listTextureMaskaSljokice.push_back(DuplicateOf(*teksturaFarbeMaskaSljokice));
                const GameObject* nail = NailObject(i + 1);
                Debug::Log("Parser.getSakaObject(" + std::to_string(i) + "+1) " +
                           (nail != nullptr ? nail->name : std::string("null")));
                HandToNail(i + 1, listTexture.back(), listTextureMaskaSljokice.back());
            }
        }
    }
    if (!teksturaFarbe || !teksturaFarbeMaskaSljokice) {
        Debug::LogError("Farbanje: the blank painting textures are missing");
        return;
    }
    // The blanks are duplicated before any stroke can reach the painting textures; Clear and
    // ResetTexture later copy from them.
    teksturaFarbeClear = DuplicateOf(*teksturaFarbe);
    teksturaFarbeClearMaskaSljokice = DuplicateOf(*teksturaFarbeMaskaSljokice);
    poludimenzijaMax = poludimenzija;
    // Also sets dimenzijeFarbe, which the ray cast needs to find a texture pixel. Until
    // SetNokatZaFrabanje chooses a nail, the buffers share the painting textures themselves, not
    // an entry of the lists.
    UcitajFarbu();
    SetTeksturaCetkicu(1, testSprite);
}

void Farbanje::HandToNail(std::int32_t nail, const std::shared_ptr<Texture2D>& farba,
                          const std::shared_ptr<Texture2D>& maska) {
    GameObject* object = NailObject(nail);
    if (NokatBase* nokat = object != nullptr ? object->GetComponent<NokatBase>() : nullptr) {
        nokat->SetTexCrtanje(farba);
        nokat->SetTexMaskaSljokice(maska);
    }
}

void Farbanje::SetActiveUndoBtns(bool active) {
    // The state is recorded even when there is no ApplicationManager to show it. Passing false
    // hides the buttons but does not lower designChanged.
    undoButtonsShown_ = active;
    // Every painting step that can be undone shows the buttons.
    if (active) {
        GlobalVariables::designChanged = true;
    }
    if (ApplicationManager* application = SC::applicationManager.get()) {
        application->SetActiveUndoBtns(active);
    }
}

void Farbanje::UcitajFarbu() {
    if (!teksturaFarbe || !teksturaFarbeMaskaSljokice) {
        Debug::LogError("UcitajFarbu: no painting texture");
        return;
    }
    // Without this step after a change of texture, strokes would still go into the previous
    // texture's pixels.
    ShareStore(arrayFarbe, *teksturaFarbe);
    ShareStore(arrayFarbeMaskaSljokice, *teksturaFarbeMaskaSljokice);
    dimenzijeFarbe = {teksturaFarbe->width(), teksturaFarbe->height()};
}

// Makes one nail the target of painting. index counts from 0, as the lists do; an index outside
// either list leaves the current nail in place.
void Farbanje::SetNokatZaFrabanje(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= listTexture.size() ||
        static_cast<std::size_t>(index) >= listTextureMaskaSljokice.size()) {
        Debug::LogError("SetNokatZaFrabanje: no nail " + std::to_string(index));
        return;
    }
    teksturaFarbe = listTexture[static_cast<std::size_t>(index)];
    teksturaFarbeMaskaSljokice = listTextureMaskaSljokice[static_cast<std::size_t>(index)];
    HandToNail(index + 1, teksturaFarbe, teksturaFarbeMaskaSljokice);
    UcitajFarbu();
    RebuildMask();
    // The history belongs to a single nail, so it starts afresh. The nail's present state goes in
    // as the first entry, the one that undo can always fall back to.
    listUndo.Clear();
    listUndoMaskaSljokice.Clear();
    PushToUndo();
    SetActiveUndoBtns(false);
}

// Fills the lists with the textures the nails hold, without duplicating them. teksturaFarbe and
// the buffers are not touched, so the nail to paint still has to be chosen through
// SetNokatZaFrabanje.
void Farbanje::LoadTextureFromHand() {
    Debug::Log("LoadTextureFromHand");
    listTexture.clear();
    listTextureMaskaSljokice.clear();
    for (std::int32_t i = 1; i <= kNailCount; ++i) {
        const GameObject* object = NailObject(i);
        const NokatBase* nokat = object != nullptr ? object->GetComponent<NokatBase>() : nullptr;
        if (nokat != nullptr) {
            listTexture.push_back(nokat->GetTexCrtanje());
            listTextureMaskaSljokice.push_back(nokat->GetTexMaskaSljokice());
        }
    }
}

void Farbanje::ResetTexture() {
    // Emptied before the check, so when the blanks are absent the lists stay empty and
    // SetNokatZaFrabanje rejects every index.
    listTexture.clear();
    listTextureMaskaSljokice.clear();
    if (!teksturaFarbeClear || !teksturaFarbeClearMaskaSljokice) {
        Debug::LogError("ResetTexture: no blank textures");
        return;
    }
    for (std::int32_t i = 0; i < kNailCount; ++i) {
        listTexture.push_back(DuplicateOf(*teksturaFarbeClear));
        listTextureMaskaSljokice.push_back(DuplicateOf(*teksturaFarbeClearMaskaSljokice));
        HandToNail(i + 1, listTexture.back(), listTextureMaskaSljokice.back());
    }
}

// Blanks the current nail only, writing into its existing textures so that whoever holds them sees
// the change. The history restarts from the blank state, so clearing cannot be undone.
void Farbanje::Clear() {
    if (teksturaFarbe && teksturaFarbeClear) {
        Overwrite(*teksturaFarbe, *teksturaFarbeClear, arrayFarbe);
    }
    if (teksturaFarbeMaskaSljokice && teksturaFarbeClearMaskaSljokice) {
        Overwrite(*teksturaFarbeMaskaSljokice, *teksturaFarbeClearMaskaSljokice,
                  arrayFarbeMaskaSljokice);
    }
    listUndo.Clear();
    listUndoMaskaSljokice.Clear();
    PushToUndo();
    SetActiveUndoBtns(false);
}

// Called after a change, so the newest entry matches what is on the nail. Paint and glitter are
// pushed together to keep the two histories in step.
void Farbanje::PushToUndo() {
    Debug::Log("PushToUndo");
    if (teksturaFarbe) {
        listUndo.Push(*teksturaFarbe, maxUndo);
    }
    if (teksturaFarbeMaskaSljokice) {
        listUndoMaskaSljokice.Push(*teksturaFarbeMaskaSljokice, maxUndo);
    }
}

void Farbanje::UndoAction() {
    if (!listUndo.empty()) {
        // The last entry is the current state, so undo drops it and restores the one before. With
        // blank, A and B stored, the first undo shows A, the second shows blank and hides the
        // buttons. A lone entry is never removed, only restored.
        if (listUndo.size() > 1) {
            listUndo.RemoveLast();
            if (listUndo.size() == 1) {
                SetActiveUndoBtns(false);
            }
        }
        if (teksturaFarbe) {
            listUndo.RestoreLast(arrayFarbe, *teksturaFarbe);
        }
    }
    if (!listUndoMaskaSljokice.empty()) {
        if (listUndoMaskaSljokice.size() > 1) {
            listUndoMaskaSljokice.RemoveLast();
        }
        if (teksturaFarbeMaskaSljokice) {
            listUndoMaskaSljokice.RestoreLast(arrayFarbeMaskaSljokice, *teksturaFarbeMaskaSljokice);
        }
    }
}

void Farbanje::CopyDizajn(std::int32_t from, std::int32_t to) {
    const auto valid = [this](std::int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < listTexture.size() &&
               static_cast<std::size_t>(i) < listTextureMaskaSljokice.size();
    };
    if (!valid(from) || !valid(to)) {
        return;
    }
    const auto f = static_cast<std::size_t>(from);
    const auto t = static_cast<std::size_t>(to);
    // Duplicates keep later strokes on one nail from appearing on the other. Only the lists change
    // here; SetNokatZaFrabanje hands an entry to its nail.
    listTexture[t] = DuplicateOf(*listTexture[f]);
    listTextureMaskaSljokice[t] = DuplicateOf(*listTextureMaskaSljokice[f]);
}

void Farbanje::Refresh() {
    StartCoroutine("Refresh", RefreshTask());
}

Task Farbanje::RefreshTask() {
    if (!teksturaSaBojenjem || !teksturaFarbe) {
        co_return;
    }
    // Both pointers live in the coroutine across the wait, so the textures survive even if
    // teksturaFarbe is exchanged meanwhile, and target shows afterwards whether it was.
    const std::shared_ptr<Texture2D> target = teksturaFarbe;
    const std::shared_ptr<Texture2D> copy = DuplicateOf(*target);
    co_await NextFrame();
    // A nail chosen meanwhile has loaded its own buffers; the old nail's pixels must not be
    // written over its texture.
    if (teksturaFarbe == target) {
        Overwrite(*teksturaFarbe, *copy, arrayFarbe);
    }
    co_await NextFrame();
}
