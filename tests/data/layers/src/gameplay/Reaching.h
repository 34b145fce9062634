#pragma once
// A lower folder reaching up: the level play asking a popup something.
#include "ui/popups/Popup.h"
