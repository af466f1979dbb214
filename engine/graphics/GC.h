#pragma once

#include "engine/core/Color.h"

class Surface;

// Drawing state and operations on one target surface. Blend mode 1 is additive,
// any other value alpha blending.
class GC
{
public:
    GC();
    ~GC();

    GC(const GC&) = delete;
    GC& operator=(const GC&) = delete;

    int Create();
    int Release();
    int Select(Surface* pTarget);
    Surface* GetTarget() const { return m_pTarget; }

    // Corners in any order; right and bottom exclusive.
    int FillRect(int x1, int y1, int x2, int y2, const Color* pColor);
    int Clear(const Color* pColor);
    int SetPixel(int x, int y, const Color* pColor);
    int Blit(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed, const Color* pKeyColor,
             int bHasAlpha, float fAlpha);

    void SetBlendMode(int nMode) { m_nBlendMode = nMode; }
    int GetBlendMode() const { return m_nBlendMode; }

private:
    Surface* m_pTarget;
    int m_nBlendMode;
};
