#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class Texture2D;
struct LakItem;
struct Sprite;

// Development keys, shortcuts for what the menus do, through the same menu manager handlers. In
// any scene: H starts a new design with the hand, F with the foot (both in brush painting), L
// reopens the newest saved design, M returns to the main menu. In the design scene: S saves the
// design, Z undoes the last stroke, Space zooms out to the whole model (Escape is the menus'
// back), and until the item lists exist P, T, O
// and A step through the catalogue's polishes, stencils (in the stencil mode), patterns and
// tattoos; K and J add the next sticker or rhinestone to the current nail (in the sticker or
// rhinestone mode, which they open), R puts the next ring on the next free finger (in the ring
// mode). Lives in the surviving scene.
class DevKeys : public Behaviour {
public:
    static constexpr int kKeyHand = 'h';
    static constexpr int kKeyFoot = 'f';
    static constexpr int kKeyLoad = 'l';
    static constexpr int kKeyMenu = 'm';
    static constexpr int kKeySave = 's';
    static constexpr int kKeyUndo = 'z';
    static constexpr int kKeyZoomOut = ' ';
    static constexpr int kKeyPolish = 'p';
    static constexpr int kKeyStencil = 't';
    static constexpr int kKeyPattern = 'o';
    static constexpr int kKeyTattoo = 'a';
    static constexpr int kKeySticker = 'k';
    static constexpr int kKeyRhinestone = 'j';
    static constexpr int kKeyRing = 'r';

    // A pattern: its sheet of 2 x 2 cells, the cell and the colour.
    struct PatternChoice {
        std::shared_ptr<Texture2D> sheet;
        int cellX = 0;
        int cellY = 0;
        Color color;
    };

    // Starts a new design for the hand (true) or the foot, as the main menu's button does.
    static void OpenDesignScene(bool hand);
    // Back to the main menu through the menu manager's scene change.
    static void OpenMainMenu();
    // Opens the newest saved design; false (logged) when there is none.
    static bool OpenNewestDesign();
    // Starts saving the design in the design scene; false when no model is in use.
    static bool SaveDesign();

    // Each steps to the next item of its catalogue category (after the last comes the first)
    // and applies it; false (logged) when the category is empty or nothing could apply it.
    bool NextPolish();
    // In the stencil mode only.
    bool NextStencil();
    bool NextPattern();
    bool NextTattoo();
    bool NextSticker();
    bool NextRhinestone();
    bool NextRing();

    // The ring slot that the next ring goes to: the first of the four without a ring, else the
    // one after the slot filled last. Slots are 0 ... 3, index finger to little finger.
    static std::size_t NextRingSlot(const std::array<bool, 4>& wearing,
                                    std::optional<std::size_t> lastFilled);

    // What the polish, stencil and pattern keys hand on, as the item lists' buttons will.
    // Each returns false (logged) when the scene lacks the component that applies the item.
    static bool ApplyPolish(const LakItem& lak);
    static bool ApplyStencilSprite(const Sprite& sprite);
    static bool ApplyPattern(const PatternChoice& choice);

    // The item after the last one stepped to (the first one on the first step) of a list of
    // count items; none for an empty list.
    static std::optional<std::size_t> Step(std::optional<std::size_t>& last, std::size_t count);

protected:
    void Update() override;

private:
    // The design scene starts with the first polish and with item 0 of the tattoos, "none".
    std::optional<std::size_t> polish_ = 0;
    std::optional<std::size_t> stencil_;
    std::optional<std::size_t> pattern_;
    std::optional<std::size_t> tattoo_ = 0;
    std::optional<std::size_t> sticker_;
    std::optional<std::size_t> rhinestone_;
    std::optional<std::size_t> ring_;
    std::optional<std::size_t> lastRingSlot_;
};
