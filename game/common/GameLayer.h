// The common base of the activity scenes (the makeup studio, spa, car, hair colour, massage, haldi
// making, plucking and shower): it only marks a scene as an activity and adds nothing of its own.
#pragma once

#include "engine/core/Layer.h"

class GameLayer : public engine::Layer {};
