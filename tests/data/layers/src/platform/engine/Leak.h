#pragma once
// The engine seeing the game.
#include "settings/Keys.h"
