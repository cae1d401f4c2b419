// The compiled-in pictures (assets/, drawn by tools/gen_assets.py).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>
#include <string_view>

namespace zel {

// The picture for a catalogue identifier such as "Tennis"; a null pixmap
// for an unknown identifier.
QPixmap ScreenshotPicture(std::string_view id);
QPixmap BackgroundPicture();   // 700x370
QPixmap LogoPicture();         // 320x98
QIcon WindowIcon();            // 16x16 and 32x32 (and the logo-derived larger size)
// Menu and button glyphs, 16x16: "emulation", "exit", "interface", "funnymu",
// "userguide", "folder".
QIcon Glyph(const std::string& name);

}  // namespace zel
