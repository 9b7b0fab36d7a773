#pragma once

#include <QString>

class Window;

// What a person would see still loading in the window: an overlay's spinner on a screen in sight, a
// spinning indicator, a HUD that is not a toast, a refresh header or a load-more footer at work.
// Empty when nothing loads; else what loads, and where.
QString loadingInSight(Window& window);
