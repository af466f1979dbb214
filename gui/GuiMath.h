#pragma once

// The controls truncate as the device does.
#include "engine/TruncToInt.h"
