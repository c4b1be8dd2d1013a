/*
 * Makes the UI component types known to the component registry, each under a string equal to its
 * class name. It keeps no state of its own and is a flat list of registrations. Image, RawImage
 * and Text are registered together with Graphic, the clickable controls with Selectable, and the
 * three concrete layout groups with LayoutGroup.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void RegisterUiComponents() {
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Graphic>("Graphic");
    // A type named as the second argument has its own registration earlier in the list, as Graphic
    // has here; keep to that when adding a type.
    ComponentRegistry::Register<Image, Graphic>("Image");
    ComponentRegistry::Register<RawImage, Graphic>("RawImage");
    ComponentRegistry::Register<Text, Graphic>("Text");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Selectable>("Selectable");
    ComponentRegistry::Register<Button, Selectable>("Button");
    ComponentRegistry::Register<Toggle, Selectable>("Toggle");
    ComponentRegistry::Register<Slider, Selectable>("Slider");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup");
    // The concrete layout groups and ContentSizeFitter have no include of their own above; their
    // declarations arrive through the other UI headers.
    ComponentRegistry::Register<HorizontalLayoutGroup, LayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup, LayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
}
