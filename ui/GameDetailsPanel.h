// The details of the selected game under the ROM table, and its screenshot
// beside the table: captions, values, six mode lines and the picture.
#pragma once

#include <QWidget>
#include <array>

#include "core/Catalogue.h"

class QFrame;
class QLabel;

namespace zel {

class GameDetailsPanel : public QWidget {
    Q_OBJECT
public:
    // Covers the whole client area, so its texts sit at the window's own
    // pixel positions, and lets every click through; the screenshot's frame
    // is the client's own child ("screenshotFrame"), made last.
    explicit GameDetailsPanel(QWidget* client);

    // One catalogue entry, or the fixed texts of a file that is not identified (null).
    void Show(const CatalogueEntry* entry);
    // As the program starts: no texts, no picture.
    void Clear();

private:
    QLabel* name_;
    QLabel* modes_;
    QLabel* year_;
    QLabel* catalogueNumber_;
    QLabel* description_;
    std::array<QLabel*, 6> modeLines_{};
    QFrame* screenshotFrame_;
    QLabel* screenshot_;
};

}  // namespace zel
