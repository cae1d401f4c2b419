// The fonts the windows ask for by name, and what stands in for them.
#pragma once

#include <QFont>

namespace zel {

// The windows ask for "Arial" and "MS Sans Serif", the fonts their fixed
// layout was measured in. Where a system lacks them (Linux), a family with
// Arial's metrics takes their place (Liberation Sans of fonts-liberation,
// Arimo, Albany) instead of whatever wider family the system would pick;
// with none of those, the system's own choice for Arial, drawn at a size
// and width that are no larger than Arial's, so every text still fits its
// box. Call once, right after the application object exists and before any
// window.
void MapDesignFonts();

// The dialogs' "MS Sans Serif" 8 point: 11 pixels, whatever the screen's text
// scale. That bitmap font is narrower than Arial; its stand-in is drawn at
// its widths (95%), so every caption fits the box measured for it.
QFont DialogFont();

// The main window's "Arial" at a size in pixels, not points: its fixed
// layout was measured in pixels. A stand-in without Arial's metrics may be
// given fewer pixels and a narrower stretch (MapDesignFonts).
QFont ArialPixels(int pixels, bool bold = false);

}  // namespace zel
