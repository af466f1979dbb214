#pragma once

#include "engine/core/String.h"

// Decimal text with a "," between each group of three digits, as scores,
// money and prices are shown: 7000 gives "7,000". A negative value keeps its
// "-" in front of the grouped digits ("-1,000").
String FormatThousands(int nValue);
