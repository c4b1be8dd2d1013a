/*
 * Empty bodies that keep the three registered sendMessage entries callable while dropping their
 * argument.
 */
#include "game/services/NativeBindings.h"

void TessaroCMSBinding::sendMessage(const std::string& /*appSignature*/) {}
void TessaroFlurryBinding::sendMessage(const std::string& /*appSignature*/) {}
void TessaroOtherMessagesBinding::sendMessage(const std::string& /*appSignature*/) {}
