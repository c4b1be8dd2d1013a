// The painter's stencil and pattern operations: choosing the stencil image, the scale and flip
// buttons, stamping the stencil, and blending a pattern over the whole nail.

#include "game/core/GlobalVariables.h"
#include "game/painting/Farbanje.h"
#include "game/painting/PatternStencilCreator.h"
#include "game/painting/ReciprocalDivide.h"
#include "platform/log/Debug.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

using NailMode = GlobalEnum::NailMode;

constexpr const char* kStencilSheet = "Texture/PatternStencil";
constexpr const char* kTestPatterns = "Texture/Pattern";
constexpr std::int32_t kTestPatternCount = 64;
constexpr std::int32_t kPatternSheet = 512;
constexpr std::int32_t kPatternCell = 256;
constexpr std::int32_t kBandsPerScale = 8;

Text* TextOf(GameObject* btn) {
    return btn != nullptr ? btn->GetComponentInChildren<Text>(true) : nullptr;
}

// The whole number at the start of text, or fallback.
std::int32_t LeadingNumber(const std::string& text, std::int32_t fallback) {
    std::int32_t value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : fallback;
}

std::string Describe(Color c) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text.data();
}

// The 32-bit value of an alpha byte after the round trip through a 0 ... 1 colour.
std::array<std::uint8_t, 256> AlphaBytes() {
    std::array<std::uint8_t, 256> table{};
    for (int a = 0; a < 256; ++a) {
        const Color32 back = Color(0.0f, 0.0f, 0.0f, Color(Color32(0, 0, 0, a)).a);
        table[static_cast<std::size_t>(a)] = back.a;
    }
    return table;
}

// One painting pixel o under pattern colour c: three passes each replace the colour by the
// coverage-weighted mean of the last result and c, the coverage staying the larger of the two;
// two clear pixels keep nova's colour as it was. The passes reduce to these cases: a clear
// pattern leaves o (the mean of o with nothing is o); over clear paint every pass gives c; only
// where both cover are the three means worked out (passes two and three share a divisor).
void BlendPatternPixel(Color32 o, Color32 c, Color32& nova) {
    if (c.a == 0) {
        nova = o.a == 0 ? Color32(nova.r, nova.g, nova.b, 0) : o;
        return;
    }
    if (o.a == 0) {
        nova = c;
        return;
    }
    const std::uint32_t a1 = o.a;
    const std::uint32_t a2 = c.a;
    const std::uint32_t m = std::max(a1, a2);
    const std::uint64_t first = ReciprocalDivide::Reciprocal(a1 + a2);
    const std::uint64_t later = ReciprocalDivide::Reciprocal(m + a2);
    const auto mean = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint32_t cy = a2 * y;
        auto n = static_cast<std::uint32_t>(((a1 * x + cy) * first) >> ReciprocalDivide::kShift);
        n = static_cast<std::uint32_t>(((m * n + cy) * later) >> ReciprocalDivide::kShift);
        n = static_cast<std::uint32_t>(((m * n + cy) * later) >> ReciprocalDivide::kShift);
        return static_cast<std::uint8_t>(n);
    };
    nova = Color32(mean(o.r, c.r), mean(o.g, c.g), mean(o.b, c.b), static_cast<std::uint8_t>(m));
}

} // namespace

void Farbanje::RegisterMethods(MethodRegistry<Farbanje>& r) {
    r.Method("SetPatternSprite", &Farbanje::SetPatternSpriteByName);
    r.Method("RefreshPattern", &Farbanje::RefreshPattern);
    r.Method("TestScaleFactor", &Farbanje::TestScaleFactor);
    r.Method("TestFlipVertical", &Farbanje::TestFlipVertical);
    r.Method("TestPatternSprite", &Farbanje::TestPatternSprite);
    r.Method("FarbamoCeoStencilSticker", &Farbanje::FarbamoCeoStencilSticker);
}

// ---------------------------------------------------------------- choosing the stencil

void Farbanje::SetPatternSprite(const std::shared_ptr<Sprite>& sPatern) {
    testSprite = sPatern;
    // The indicator shows the chosen stencil; the scale and flip buttons read it back.
    if (const std::shared_ptr<Sprite> shown = testSprite;
        shown && stencil && stencil->patternIndicator) {
        const Transform* mask = stencil->patternIndicator->transform().Find("Mask/Image");
        if (Image* image = mask != nullptr ? mask->gameObject().GetComponent<Image>() : nullptr) {
            image->sprite = *shown;
        }
    }
    RefreshPattern();
}

void Farbanje::SetPatternSpriteByName(const std::string& name) {
    std::optional<Sprite> found =
        GlobalVariables::GetSpriteByNameFromResources(name, kStencilSheet);
    if (found) {
        SetPatternSprite(std::make_shared<Sprite>(std::move(*found)));
    }
}

void Farbanje::SetPatternImage(const Image* img) {
    if (img == nullptr || !img->sprite) {
        Debug::LogError("SetPatternImage: no image with a sprite");
        return;
    }
    SetPatternSprite(std::make_shared<Sprite>(*img->sprite));
}

void Farbanje::RefreshPattern() {
    if (!sprejCetkica) {
        parametarskaCetkica = true;
    }
    SetTeksturaCetkicu(scaleTex, testSprite);
    if (GlobalVariables::nailMode != NailMode::Stencil) {
        return;
    }
    parametarskaCetkica = true;
    if (stencil) {
        stencil->SetBrush();
        stencil->SetTexturePattern();
    }
}

std::shared_ptr<Sprite> Farbanje::IndicatorSprite() const {
    const GameObject* indicator = stencil ? stencil->patternIndicator.get() : nullptr;
    const Transform* mask =
        indicator != nullptr ? indicator->transform().Find("Mask/Image") : nullptr;
    const Image* image = mask != nullptr ? mask->gameObject().GetComponent<Image>() : nullptr;
    if (image == nullptr || !image->sprite) {
        return nullptr;
    }
    return std::make_shared<Sprite>(*image->sprite);
}

// ---------------------------------------------------------------- buttons

void Farbanje::TestScaleFactor(GameObject* btn) {
    Text* text = TextOf(btn);
    if (text == nullptr) {
        Debug::LogError("TestScaleFactor: the scale button has no text");
        return;
    }
    const std::int32_t a = text->text.empty() ? 0 : text->text.front() - '0';
    const std::int32_t p = a == 2 ? 4 : (a == 1 ? 2 : 1);
    text->text = std::to_string(p) + "x";
    scaleTexPatterrn = p;
    // Without an indicator picture the chosen stencil stays.
    if (std::shared_ptr<Sprite> shown = IndicatorSprite()) {
        testSprite = std::move(shown);
    }
    RefreshPattern();
}

void Farbanje::TestFlipVertical(GameObject* btn) {
    rotateTexY = -rotateTexY;
    if (btn != nullptr) {
        if (const Transform* image = btn->transform().Find("Image")) {
            image->gameObject().SetActive(rotateTexY > 0);
        }
        if (const Transform* inverted = btn->transform().Find("ImageInvert")) {
            inverted->gameObject().SetActive(rotateTexY < 0);
        }
    }
    if (std::shared_ptr<Sprite> shown = IndicatorSprite()) {
        testSprite = std::move(shown);
    }
    RefreshPattern();
}

void Farbanje::TestPatternSprite(GameObject* btn) {
    Text* text = TextOf(btn);
    if (text == nullptr) {
        Debug::LogError("TestPatternSprite: the button has no text");
        return;
    }
    const std::int32_t k = (LeadingNumber(text->text, -1) + 1) % kTestPatternCount;
    text->text = std::to_string(k);
    std::optional<Sprite> found = GlobalVariables::GetSpriteByNameFromResources(
        "Pattern_" + std::to_string(k), kTestPatterns);
    if (found) {
        testSprite = std::make_shared<Sprite>(std::move(*found));
        RefreshPattern();
    }
}

// ---------------------------------------------------------------- stamping

void Farbanje::FarbamoCeoStencilSticker() {
    if (!stencil) {
        Debug::LogError("FarbamoCeoStencilSticker: no stencil placer");
        return;
    }
    if (!stencil->arrayCetkice.GetArray() || stencil->arrayCetkice.GetArray()->empty()) {
        Debug::LogError("FarbamoCeoStencilSticker: the stencil mask is not built yet");
        return;
    }
    const std::int32_t p = std::max(scaleTexPatterrn, 1);
    const auto point = static_cast<float>(PatternStencilCreator::StampPoint());
    const std::array<MyPoint, 1> at = {
        arrayFarbe.GetMyPointOffSet(stencil->GetOffset(), {point, point})};
    NamestiListuBojaZaTexturu(at, 1, false, true, arrayFarbe, stencil->sizeBrush, bojaCetkice,
                              stencil->arrayCetkice, false, &arrayFarbeMaskaSljokice, p);
    UploadBoth();
}

void Farbanje::FarbamoHorizontalSegment(std::int32_t index, PixelArray& tempArrayFarbe, Color col) {
    tempArrayFarbe.SetAllColorsSegmentHorizontal(index, kBandsPerScale * scaleTexPatterrn, col);
}

// ---------------------------------------------------------------- patterns

void Farbanje::SetPatern(const Texture2D& teksturaPaterna, std::int32_t paternX,
                         std::int32_t paternY, Color bojaPatern) {
    Debug::Log("Patern color: " + Describe(bojaPatern));
    const bool cellOk = paternX >= 0 && paternX <= 1 && paternY >= 0 && paternY <= 1;
    if (!cellOk || teksturaPaterna.width() != kPatternSheet ||
        teksturaPaterna.height() != kPatternSheet) {
        Debug::LogError("SetPatern: no cell (" + std::to_string(paternX) + ", " +
                        std::to_string(paternY) + ") on a " + std::to_string(kPatternSheet) +
                        " pattern sheet");
        return;
    }
    const bool paintOk = dimenzijeFarbe.x == 2 * kPatternCell &&
                         dimenzijeFarbe.y == 2 * kPatternCell && arrayFarbe.GetArray() &&
                         arrayFarbeMaskaSljokice.GetArray() &&
                         arrayFarbeMaskaSljokice.n() == kPatternCell;
    if (!paintOk) {
        Debug::LogError("SetPatern: the painting is not 512 x 512 with a 256 x 256 glitter mask");
        return;
    }
    ApplyPatternPixels(teksturaPaterna, paternX, paternY, bojaPatern);
    UploadBoth();
    PushToUndo();
    SetActiveUndoBtns(true);
    Refresh();
}

void Farbanje::ApplyPatternPixels(const Texture2D& sheet, std::int32_t paternX,
                                  std::int32_t paternY, Color bojaPatern) {
    static const std::array<std::uint8_t, 256> kAlpha = AlphaBytes();
    const Color32 base = Color(bojaPatern.r, bojaPatern.g, bojaPatern.b, 0.0f);
    const bool glitterFinish = lakType == "glitter";
    const std::int32_t size = 2 * kPatternCell;
    Color32* paint = arrayFarbe.GetArray()->data();
    Color32* glitter = arrayFarbeMaskaSljokice.GetArray()->data();
    const Color32* cells = sheet.data();
    Color32 c = base;
    Color32 nova{0, 0, 0, 0};
    // The input nova last came from (as a pixel of the blend, nova is its result).
    Color32 lastIn{0, 0, 0, 0};
    std::uint8_t lastAlpha = 0;
    // Each sheet row covers two painting rows; when both held the same pixels the second takes
    // the first's result (unless its first pixel would keep a colour carried from before).
    bool copyNext = false;
    for (std::int32_t i = 0; i < size; ++i) {
        const Color32* sheetRow =
            cells + static_cast<std::ptrdiff_t>(kPatternCell * paternY + i / 2) * kPatternSheet +
            kPatternCell * paternX;
        Color32* row = paint + static_cast<std::ptrdiff_t>(i) * size;
        const bool copyRow = copyNext;
        copyNext = false;
        if (copyRow) {
            std::copy(row - size, row, row);
        } else if (i % 2 == 0) {
            const bool firstCarries = row[0].a == 0 && kAlpha[sheetRow[0].a] == 0;
            copyNext = !firstCarries && std::equal(row, row + size, row + size);
        }
        for (std::int32_t j = 0; j < size; ++j) {
            c.a = kAlpha[sheetRow[j / 2].a];
            // Neighbours often repeat (each sheet pixel covers two columns; polish is even).
            if (!copyRow && !(row[j] == lastIn && c.a == lastAlpha)) {
                lastIn = row[j];
                lastAlpha = c.a;
                BlendPatternPixel(row[j], c, nova);
            }
            if (!copyRow) {
                row[j] = nova;
            }
        }
    }
    bojaCetkice = c;
    // Every glitter pixel lies under four painting pixels of one sheet pixel, and four
    // saturating steps of a are one step of 4a.
    for (std::int32_t y = 0; y < kPatternCell; ++y) {
        const Color32* sheetRow =
            cells + static_cast<std::ptrdiff_t>(kPatternCell * paternY + y) * kPatternSheet +
            kPatternCell * paternX;
        Color32* glitterRow = glitter + static_cast<std::ptrdiff_t>(y) * kPatternCell;
        for (std::int32_t x = 0; x < kPatternCell; ++x) {
            const int a4 = 4 * kAlpha[sheetRow[x].a];
            Color32& g = glitterRow[x];
            g = glitterFinish
                    ? Color32(0, 0, 0, static_cast<std::uint8_t>(std::min(255, g.a + a4)))
                    : Color32(255, 255, 255, static_cast<std::uint8_t>(std::max(0, g.a - a4)));
        }
    }
    arrayFarbe.MarkChanged(0, 0, size - 1, size - 1);
    arrayFarbeMaskaSljokice.MarkChanged(0, 0, kPatternCell - 1, kPatternCell - 1);
}
