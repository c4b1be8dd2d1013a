#pragma once

#include "platform/scene/Behaviour.h"

class RectTransform;

// What an element tells the layout about its size along an axis (0 horizontal, 1 vertical).
// Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float GetMinSize(int /*axis*/) const { return -1.0f; }
    virtual float GetPreferredSize(int /*axis*/) const { return -1.0f; }
    virtual float GetFlexibleSize(int /*axis*/) const { return -1.0f; }
    // A higher priority overrides what lower ones say (a LayoutElement beats an image or label).
    virtual int layoutPriority() const { return 0; }
};

// Sizes given by hand: minimum, preferred and flexible per axis (negative: not set), or leaving
// the element out of its parent's layout altogether.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    float GetMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float GetPreferredSize(int axis) const override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    float GetFlexibleSize(int axis) const override {
        return axis == 0 ? flexibleWidth : flexibleHeight;
    }
    int layoutPriority() const override { return 1; }

    void Fields(FieldVisitor& visitor) override;
};

// The combined sizes of an element: each value from the highest-priority enabled component that
// gives one (0 when none does); preferred is never below minimum.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

class LayoutUtility {
public:
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    // True when the element is left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};
