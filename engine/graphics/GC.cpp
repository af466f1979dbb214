/*
 * Forwards drawing calls to the selected surface, which is borrowed and never deleted here. With
 * no target the drawing calls do nothing and still return 1, so the result doesn't show whether
 * anything was drawn.
 */
#include "engine/graphics/GC.h"

#include "engine/core/Rect.h"
#include "engine/graphics/Surface.h"

GC::GC() : m_pTarget(nullptr), m_nBlendMode(0) {}

GC::~GC() { Release(); }

int GC::Create()
{
    Release();
    return 1;
}

int GC::Release()
{
    // Only the pointer is dropped; the blend mode survives Release and Create.
    m_pTarget = nullptr;
    return 1;
}

int GC::Select(Surface* pTarget)
{
    m_pTarget = pTarget;
    return 1;
}

int GC::FillRect(int x1, int y1, int x2, int y2, const Color* pColor)
{
    if (m_pTarget == nullptr)
        return 1;
    const Rect rc(x1, y1, x2, y2);
    m_pTarget->FillRect(&rc, pColor);
    return 1;
}

int GC::Clear(const Color* pColor)
{
    if (m_pTarget != nullptr)
        m_pTarget->Fill(pColor);
    return 1;
}

int GC::SetPixel(int x, int y, const Color* pColor)
{
    if (m_pTarget != nullptr)
        m_pTarget->SetPixel(x, y, pColor);
    return 1;
}

int GC::Blit(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed, const Color* pKeyColor,
             int bHasAlpha, float fAlpha)
{
    if (m_pTarget == nullptr)
        return 1;
    // The mode is read at each call and affects Blit alone; fills and single pixels ignore it.
    if (m_nBlendMode == 1)
        m_pTarget->BlitAdditive(pSrc, sx, sy, w, h, x, y, bKeyed, pKeyColor, bHasAlpha, fAlpha);
    else
        m_pTarget->BlitAlpha(pSrc, sx, sy, w, h, x, y, bKeyed, pKeyColor, bHasAlpha, fAlpha);
    return 1;
}
