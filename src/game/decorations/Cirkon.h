#pragma once

#include "platform/scene/Behaviour.h"

// A placed rhinestone; filled in with the instances.
class Cirkon : public Behaviour {};
