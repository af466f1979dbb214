#pragma once

// For the platform layer's own use: the SDL window behind the display, or null.
struct SDL_Window;
SDL_Window* Display_GetSdlWindow();
