// Parser's data-folder paths and the reset when the player goes back to the main menu.

#include "game/storage/Parser.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"

std::string Parser::GetDataPath() {
    return Application::persistentDataPath();
}

std::string Parser::GetDataPath(bool fromResources) {
    if (fromResources) {
        return Path::Combine(Application::dataPath(), "Resources");
    }
    return GetDataPath();
}

void Parser::ClearAll() {
    ClearSceneObjectLists();
    listMeshPoklopci.reset();
    dicMeshStaklo.reset();
    dicMeshLak.reset();
    lastCirkonPresed = -1;
    lastPrstPresed = 1;
    isZoomOut = true;
}
