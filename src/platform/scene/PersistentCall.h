#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

#include <cstddef>
#include <string>
#include <vector>

class GameObject;

// A call bound in a scene file (a button's click action, an animation event): a method by name
// on a component of a target object, with at most one argument. In a scene file:
//
//   <item component="MenuManager" method="ShowMenu" argument="string" stringArgument="Shop">
//     <target ref="/ScriptsHolder"/>
//   </item>
struct PersistentCall {
    ObjectRef<GameObject> target;
    // The registered component type; empty sends the call to every component of the target
    // that has the method.
    std::string component;
    std::string method;
    // Which argument goes with the call: "" (none), "int", "float", "string", "bool", "object".
    std::string argument;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
    ObjectRef<Object> objectArgument;

    void Fields(FieldVisitor& visitor);
    // Calls the method through the method table. Logs an error and returns false when the
    // target, the component or the method is missing or the argument kind is unknown.
    bool Invoke() const;
};

// A list of persistent calls, visited as a list field: `visitor.List("onClick", onClick);`.
class PersistentCallList final : public FieldList {
public:
    void Add(PersistentCall call) { calls_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& calls() const { return calls_; }
    std::vector<PersistentCall>& calls() { return calls_; }

    // Calls each in order; one failing (logged) does not stop the rest. True when all worked.
    bool Invoke() const;

    std::size_t size() const override { return calls_.size(); }
    void resize(std::size_t n) override { calls_.resize(n); }
    void VisitElement(std::size_t i, FieldVisitor& visitor) override {
        visitor.Field("", calls_[i]);
    }

private:
    std::vector<PersistentCall> calls_;
};
