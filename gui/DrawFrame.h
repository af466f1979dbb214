#pragma once

class Rv2D;
class Sprite;

// The frame skin's nine actions.
enum FramePiece
{
    FRAME_TOP_LEFT = 0,
    FRAME_TOP_RIGHT = 1,
    FRAME_BOTTOM_LEFT = 2,
    FRAME_BOTTOM_RIGHT = 3,
    FRAME_LEFT = 4,
    FRAME_TOP = 5,
    FRAME_RIGHT = 6,
    FRAME_BOTTOM = 7,
    FRAME_CENTER = 8,
    FRAME_PIECE_COUNT = 9
};

// Draws a nine-slice skin as a frame around [left, right) x [top, bottom):
// corners and edges outside, the centre tiled inside. With bInside the
// rectangle first shrinks by the corners so the whole frame lies inside it.
// The device's origin and clip are the same afterwards. Always 1.
int DrawFrame(Rv2D* pDevice, Sprite* pSkin, int left, int top, int right, int bottom, float fTime, int bInside);

// The insets that the inside mode applies: left and top move by these, right
// and bottom by the last two (each usually negative). 0 where the skin lacks
// the piece. The plain edit box takes its text area from them too.
void GetFrameInsets(Sprite* pSkin, int* pLeft, int* pTop, int* pRight, int* pBottom);
