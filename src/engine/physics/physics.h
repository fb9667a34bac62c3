#pragma once
// Everything the game needs for physics in one include.
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
