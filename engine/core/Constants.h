/*
 * Defines shared maths, vector and colour constants. The reciprocals and angle factors are worked
 * out in double from the float constants and then narrowed, so they carry the rounding of those
 * floats.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

// Computed in double precision and stored as 32-bit floats.
namespace vz_constants
{
constexpr float kPi = 3.1415927f;
constexpr float kSqrt2 = 1.4142135f;
constexpr float kSqrt3 = 1.7320508f;
}

static const float PI = vz_constants::kPi;
static const float INV_PI = static_cast<float>(1.0 / static_cast<double>(vz_constants::kPi));
// Pi is doubled by addition, about 6.2831853, which gives about 0.1591549.
static const float INV_TWO_PI =
    static_cast<float>(1.0 / (static_cast<double>(vz_constants::kPi) + static_cast<double>(vz_constants::kPi)));
static const float INV_SQRT2 = static_cast<float>(1.0 / static_cast<double>(vz_constants::kSqrt2));
static const float INV_SQRT3 = static_cast<float>(1.0 / static_cast<double>(vz_constants::kSqrt3));
// The factor is 1/180 as a float: 90 degrees times DEG_TO_RAD gives about 1.5707964.
static const float DEG_TO_RAD =
    static_cast<float>(static_cast<double>(vz_constants::kPi) * static_cast<double>(0.0055555557f));
static const float RAD_TO_DEG = static_cast<float>(180.0 / static_cast<double>(vz_constants::kPi));
static const Vector2 VECTOR2_ZERO(0.0f, 0.0f);
static const Vector2 VECTOR2_ONE(1.0f, 1.0f);
static const Color COLOR_BLACK(0, 0, 0);
static const Color COLOR_WHITE(255, 255, 255);
static const Color COLOR_RED(255, 0, 0);
static const Color COLOR_GREEN(0, 255, 0);
static const Color COLOR_BLUE(0, 0, 255);
