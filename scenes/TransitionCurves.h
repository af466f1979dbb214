#pragma once

// The eased curves of the screens that slide or cross-fade. t is the
// transition's clock in seconds; each curve runs over one second.

// How far a sliding screen is shifted in x: in, while t < 1, 800 (1 - t)^2
// from its side (bFromLeft: from the left, negative); out, while t < 1,
// 800 t^2 towards the other side. 0 outside the transition.
float SlideInOffset(float t, int bFromLeft);
float SlideOutOffset(float t, int bToRight);

// The opacity of the previous screen's picture over a cross-fading screen:
// (1 - t)^2 while entering, t^2 while leaving, clamped to 0..1.
float CrossFadeOpacity(float t, int bLeaving);
