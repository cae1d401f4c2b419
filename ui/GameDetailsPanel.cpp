/*
 * Lays out captions, value labels and a framed picture at fixed pixel positions, then fills them
 * from one catalogue entry at a time. The constructor makes every label once; Show and Clear only
 * replace the contents of the value labels and the picture, so the captions stay. The labels
 * belong to the panel, but the picture's frame belongs to the client, so hiding or moving the
 * panel leaves the picture where it is.
 */
#include "GameDetailsPanel.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>

#include "Fonts.h"
#include "Pictures.h"
#include "launch/QtText.h"

namespace zel {

namespace {

QLabel* MakeDetailLabel(QWidget* parent, const char* name, const QRect& rect, const char* caption = nullptr)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    // Catalogue texts are plain text, never markup; fixed boxes clip.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A caption also switches the font to bold. Value labels pass none, so they start empty in the
    // regular weight.
    label->setFont(ArialPixels(11, caption != nullptr));
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    if (caption)
        label->setText(QString::fromLatin1(caption));
    return label;
}

}  // namespace

GameDetailsPanel::GameDetailsPanel(QWidget* client) : QWidget(client)
{
    setObjectName(QStringLiteral("gameDetails"));
    // The size is taken once and not followed afterwards, so the client must already have its
    // final size when the panel is made.
    setGeometry(client->rect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    MakeDetailLabel(this, "gameNameCaption", {8, 216, 89, 14}, "Selected game:");
    name_ = MakeDetailLabel(this, "gameName", {96, 216, 201, 14});
    MakeDetailLabel(this, "gameModesCaption", {304, 216, 77, 14}, "Game modes:");
    modes_ = MakeDetailLabel(this, "gameModes", {384, 216, 25, 14});
    MakeDetailLabel(this, "releaseYearCaption", {440, 216, 74, 14}, "Release year:");
    year_ = MakeDetailLabel(this, "releaseYear", {520, 216, 33, 14});
    MakeDetailLabel(this, "catalogueNumberCaption", {584, 216, 58, 14}, "Catalogue:");
    catalogueNumber_ = MakeDetailLabel(this, "catalogueNumber", {648, 216, 41, 14});
    MakeDetailLabel(this, "descriptionCaption", {8, 240, 95, 14}, "Brief description:");
    // At 11 pixels a line takes about 13, so the 33 pixels hold two wrapped lines and a longer
    // description is cut off.
    description_ = MakeDetailLabel(this, "description", {112, 240, 577, 33});
    description_->setWordWrap(true);
    // Line i sits at 270 + 16 * i: modeLine1 at 270, modeLine6 at 350, ending at 364 within the
    // client's 370. The bound must match the size of modeLines_.
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "modeLine" + QByteArray::number(i + 1);
        modeLines_[static_cast<std::size_t>(i)] = MakeDetailLabel(this, name.constData(), {112, 270 + 16 * i, 577, 14});
    }

    // White panel, lowered bevel 2 pixels wide; the picture unscaled at 2,2.
    // It lies beside the table, above whatever the client holds so far.
    screenshotFrame_ = new QFrame(client);
    screenshotFrame_->setObjectName(QStringLiteral("screenshotFrame"));
    // The frame is the 256x192 picture plus the 2 pixel bevel on each side: 256 + 4 = 260 and 192
    // + 4 = 196. Its right edge at 432 + 260 = 692 leaves 8 pixels of the 700 wide client.
    screenshotFrame_->setGeometry(432, 8, 260, 196);
    screenshotFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    screenshotFrame_->setLineWidth(2);
    // Without this the white set as the Window colour below would not be painted behind the
    // picture.
    screenshotFrame_->setAutoFillBackground(true);
    QPalette white = screenshotFrame_->palette();
    white.setColor(QPalette::Window, Qt::white);
    screenshotFrame_->setPalette(white);
    screenshot_ = new QLabel(screenshotFrame_);
    screenshot_->setObjectName(QStringLiteral("screenshot"));
    screenshot_->setGeometry(2, 2, 256, 192);
    screenshot_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    screenshot_->setScaledContents(false);
}

void GameDetailsPanel::Show(const CatalogueEntry* entry)
{
    if (!entry) {
        name_->setText(QStringLiteral("[unknown]"));
        const QString na = QStringLiteral("n/a");
        year_->setText(na);
        catalogueNumber_->setText(na);
        modes_->setText(na);
        description_->setText(na);
        for (QLabel* line : modeLines_)
            line->clear();
        screenshot_->clear();
        return;
    }
    name_->setText(ToQ(entry->name));
    year_->setText(ToQ(entry->year));
    catalogueNumber_->setText(ToQ(entry->catalogueNumber));
    modes_->setText(ToQ(entry->modes));
    description_->setText(ToQ(entry->description));
    // The entry's lines are indexed without a check, so it must hold at least as many as there are
    // labels.
    for (std::size_t i = 0; i < modeLines_.size(); ++i)
        modeLines_[i]->setText(ToQ(entry->modeLines[i]));
    // An entry without a usable picture gives a null pixmap; clearing the label then keeps the
    // previous game's screenshot from staying on view.
    const QPixmap picture = ScreenshotPicture(entry->screenshot);
    if (picture.isNull())
        screenshot_->clear();
    else
        screenshot_->setPixmap(picture);
}

void GameDetailsPanel::Clear()
{
    // A new value label has to be added here and to both branches of Show, or it would keep the
    // text of an earlier game.
    for (QLabel* label : {name_, year_, catalogueNumber_, modes_, description_})
        label->clear();
    for (QLabel* line : modeLines_)
        line->clear();
    screenshot_->clear();
}

}  // namespace zel
