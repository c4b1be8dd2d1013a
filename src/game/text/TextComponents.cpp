/*
 * Ties the names "LanguageManager" and "LanguagePicker" to their classes in the component
 * registry.
 */
#include "game/text/TextComponents.h"

#include "game/text/LanguageManager.h"
#include "game/text/LanguagePicker.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterTextComponents() {
    ComponentRegistry::Register<LanguageManager>("LanguageManager");
    ComponentRegistry::Register<LanguagePicker>("LanguagePicker");
}
