#pragma once

#include "game/core/TattooItem.h"
#include "game/painting/TattooBlend.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <array>
#include <cstdint>
#include <memory>

class GameObject;
class Image;
class SakaBase;
class Texture2D;
template <class T>
class MethodRegistry;

// Puts one tattoo on the skin: blends a cell of the tattoo sheet in the ink colour into a copy
// of the unpainted skin texture, on the left side, mirrored on the right, or on both, and shows
// the result as the skin's main texture. Every redraw starts again from the unpainted skin, so
// side, colour and tattoo changes never pile up. The choice lives in SakaBase::sakaItem.
class TattooCreator : public Behaviour {
public:
    using PatternPosition = TattooSide;

    // Skin pixel of the tattoo's lower-left corner, by tattoo size (0 half sheet, 1 full).
    std::array<Vector2, 2> vecPattrenPosition{};
    std::shared_ptr<Texture2D> texBase;
    // A square sheet of 4 x 4 equal cells, ink in the alpha.
    std::shared_ptr<Texture2D> texPattern;
    std::shared_ptr<Texture2D> texPatternHalf;
    ObjectRef<SakaBase> sakaBase;
    Color currentColor = Color::red();
    // Tuning: the next frame re-places size 1 at (testX, testY) and redraws.
    bool isParameterChanged = false;
    std::int32_t testX = 0;
    std::int32_t testY = 0;
    std::int32_t testTexX = 0;
    std::int32_t testTexY = 1;
    PatternPosition currentPosition = PatternPosition::Levo;
    std::shared_ptr<Texture2D> newBlend;

    // Skin positions of sizes 0 and 1 for the hand and for the foot.
    static constexpr std::array<Vector2, 2> kHandPositions{Vector2{480, 580}, Vector2{390, 440}};
    static constexpr std::array<Vector2, 2> kFootPositions{Vector2{590, 20}, Vector2{500, 20}};

    void SetTattooItem(const TattooItem& item);
    // 0 left, 1 right (mirrored), 2 both; redraws the record's own cell.
    void SetCurrenPatternPosition(std::int32_t curPos);
    void SetPaternColor(Color color);
    void SetPaternColorOnFace(Color color);
    // An ink colour button: the colour of its image.
    void SetPaternColorOfImage(Image* image);
    // A stored tattoo: its ink, its side, then its cell.
    void SetTattooItemLoad(const TattooItem& item);
    void SetBaseTex();
    // The skin with the current record's tattoo blended in on posMode's side(s), from cell
    // (paternX, paternY) of the sheet; the plain skin when the record names no tattoo or has a
    // size without a position (logged).
    std::shared_ptr<Texture2D> BlendPattern(PatternPosition posMode, std::int32_t paternX,
                                            std::int32_t paternY);
    Vector2 getPatternPosition(PatternPosition posMode) const;
    // Steps the button's number on (mod 16) and shows that catalogue tattoo.
    void TestTattooSprite(GameObject* btn);
    void HelpErrorFunction() const;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<TattooCreator>& r);

protected:
    void Start() override;
    void Update() override;

private:
    // Finds the skin component and the positions of the model in use; once.
    bool SetUp();
    void Show(std::int32_t paternX, std::int32_t paternY);

    bool setUp_ = false;
};
