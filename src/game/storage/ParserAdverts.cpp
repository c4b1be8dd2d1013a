/*
 * Passes an action name on to the TessaroCMS instance, or logs it and returns when there is none.
 */
#include "game/services/TessaroCMS.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"

void Parser::ShowAd(const std::string& akcija) {
    TessaroCMS* bridge = TessaroCMS::Instance();
    if (bridge == nullptr) {
        Debug::Log("no advert bridge for the action " + akcija);
        return;
    }
    bridge->StartCMSAction(akcija);
}
