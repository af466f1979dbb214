#pragma once

class Sprite;
class SpriteLayer;
class Window;

// How the image-skinned controls take their size and place from sprites:
// a control's image is action 0 of a sprite, measured at time 0, and its
// place is the top-left corner of a layer of the screen's position sprite.

// Sizes pWindow to layer 0 of action 0 of pImage (buttons, edit boxes) or,
// with bWholeAction, to the union of action 0's layers (dialogs). Needs a
// layer 0 with a picture 0; otherwise the size stays. A layer without a
// picture or offset at time 0 makes the window 1 x 1. Always 1.
int SizeToFirstLayer(Window* pWindow, Sprite* pImage, int bWholeAction);

// Sizes pWindow to the union of action 0's layers at time 0; needs only
// action 0 (check boxes). Always 1.
int SizeToAction(Window* pWindow, Sprite* pImage);

// The layer's bounds at time 0, or (0, 0, 0, 0) when it shows nothing then.
// 0 for a null layer (pWindow untouched), else pWindow is placed at the
// bounds' top-left corner and 1 is returned.
int PlaceAtLayer(Window* pWindow, SpriteLayer* pLayer);
