#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

#include <string>

// The phone build's native message bindings. Their native functions exist only in that build;
// on the desktop, as on every platform but that one, sendMessage does nothing.
class TessaroCMSBinding : public Behaviour {
public:
    void sendMessage(const std::string& appSignature);
    static void RegisterMethods(MethodRegistry<TessaroCMSBinding>& r) {
        r.Method("sendMessage", &TessaroCMSBinding::sendMessage);
    }
};

class TessaroFlurryBinding : public Behaviour {
public:
    void sendMessage(const std::string& appSignature);
    static void RegisterMethods(MethodRegistry<TessaroFlurryBinding>& r) {
        r.Method("sendMessage", &TessaroFlurryBinding::sendMessage);
    }
};

class TessaroOtherMessagesBinding : public Behaviour {
public:
    void sendMessage(const std::string& appSignature);
    static void RegisterMethods(MethodRegistry<TessaroOtherMessagesBinding>& r) {
        r.Method("sendMessage", &TessaroOtherMessagesBinding::sendMessage);
    }
};
