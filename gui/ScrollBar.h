#pragma once

#include "gui/WindowContainerVZ.h"

class ImageButton;
class ScrollTrack;

// The list box's vertical scroll bar: an up arrow, a track, a thumb and a
// down arrow. It keeps a position from 0 to a range, shows it by the thumb's
// place on the track, steps it while an arrow or the track is held, lets the
// thumb be dragged, and tells its listener of each change with
// EVENT_SCROLL_UP, EVENT_SCROLL_DOWN and EVENT_SCROLL_DRAG (step events at
// most every 0.1 s, drag events on every change).
class ScrollBar : public WindowContainerVZ
{
public:
    ScrollBar();
    ~ScrollBar() override;

    // The thumb is placed again for the current position; the children keep
    // their sizes.
    int SetSize(const Vector2& v) override;
    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    // Translated and clipped to the bar, unlike a plain container.
    int PreRender(Rv2D* pDevice) override;
    int PostRender(Rv2D* pDevice) override;
    int RenderContent(Rv2D* pDevice) override;
    // The thumb shows only while enabled with something to scroll.
    void SetEnabled(int b) override;
    // Releases end holding and dragging; leaving a child ends holding.
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // The position is kept inside the new range; a range of 0 or less
    // brings it to 0.
    void SetRange(const int& nRange);
    // The scroll position; the window's GetPosition(Vector2&) still gives its place.
    using Window::GetPosition;
    int GetPosition() const { return m_nPosition; }
    int GetRange() const { return m_nRange; }

    // Owned through the container.
    ScrollTrack* m_pTrack;
    ImageButton* m_pUpArrow;
    ImageButton* m_pDownArrow;
    ImageButton* m_pThumb;
    int m_nRange;
    int m_nPosition;
    // The left button went down over a child and is held.
    int m_bHolding;
    // The left button went down over the thumb and is held.
    int m_bDragging;
    // The last pointer y in the bar's coordinates, for the track and the drag.
    int m_nDragY;
    // Seconds since the last step event.
    float m_fRepeatTime;

private:
    // The free length of the track, along which the thumb's top moves.
    int GetTravel() const;
    void PlaceThumb();
    void Step(int nDelta, int nCode, const Vector2& v, int* bAcceptAction);
    void Drag(const Vector2& v);
};
