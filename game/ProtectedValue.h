#pragma once

// A 32-bit value kept as a value word and a check word, so that a value edited
// in memory or in a file reads as 0 instead of the edited number.

// Takes the plain value in *pValue, replaces it by the value word and writes
// the check word to *pCheck. Returns 1.
int ProtectValue(unsigned int* pValue, unsigned int* pCheck);

// Works in place on the caller's copies: *pValue becomes the plain value and
// *pCheck the value the check word vouches for. Returns 1 when they agree.
int CheckProtectedValue(unsigned int* pValue, unsigned int* pCheck);
