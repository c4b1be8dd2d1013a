/*
 * Enters TextBox, TextInBuble and WelcomeBubble in the component registry, each under a string
 * equal to its class name.
 */
#include "game/text/BubbleComponents.h"

#include "game/text/TextBox.h"
#include "game/text/TextInBuble.h"
#include "game/text/WelcomeBubble.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterBubbleComponents() {
    ComponentRegistry::Register<TextBox>("TextBox");
    ComponentRegistry::Register<TextInBuble>("TextInBuble");
    ComponentRegistry::Register<WelcomeBubble>("WelcomeBubble");
}
