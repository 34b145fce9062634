#pragma once
#include "gameplay/Reaching.h"
