#pragma once

// The controls truncate as the device does.
#include "engine/core/TruncToInt.h"
