#pragma once

#include "platform/scene/Behaviour.h"

// A placed sticker; filled in with the instances.
class Stiker : public Behaviour {};
