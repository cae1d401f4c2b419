/*
 * Show records the game's facts and then fills in what MAME knows through two queries in turn: the
 * machine's description, handled by OnMachine, and the configuration, handled by OnConfig. Both
 * paths end in Present, which completes the facts, sizes the note and shows it. The answers arrive
 * later through callbacks, so what one step learns waits in members for the next. A complete
 * result is kept in `known_` per program and system, and a later Show with the same pair asks
 * nothing.
 */
#include "PlayNote.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Centring.h"
#include "Fonts.h"
#include "launch/MameQuery.h"
#include "launch/QtText.h"
#include "core/MameAnswers.h"

namespace zel {

namespace {

// As wide as a settings dialog; as tall as the note needs.
constexpr int kWidth = 330;

// Out of the way: below the main window, else above it, else over it.
void PlaceBeside(QWidget* note, const QWidget* main)
{
    const QRect mainOuter(main->frameGeometry().topLeft(), OuterSize(main));
    const QSize noteOuter = OuterSize(note, main);
    const QScreen* screen = main->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const int left = mainOuter.left() + (mainOuter.width() - noteOuter.width()) / 2;
    // QRect's bottom() is the last row inside, hence the + 1 on both sides: a main window with top
    // 100 and height 500 has bottom 599, so the note starts at 600, and a note 150 high just fits
    // a screen area ending at row 749.
    if (room.isValid() && mainOuter.bottom() + 1 + noteOuter.height() <= room.bottom() + 1)
        note->move(left, mainOuter.bottom() + 1);
    else if (room.isValid() && mainOuter.top() - noteOuter.height() >= room.top())
        note->move(left, mainOuter.top() - noteOuter.height());
    else
        PlaceOver(note, main);
}

}  // namespace

PlayNote::PlayNote()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      query_(new MameQuery(this))
{
    setObjectName(QStringLiteral("playNote"));
    setWindowTitle(QStringLiteral("How to play"));
    setFont(DialogFont());
    setModal(false);
    // It comes up beside a game that is starting: the keys stay the game's.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // An open note must not keep the application running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("playNoteText"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    never_ = new QCheckBox(QStringLiteral("Do not show this again"), this);
    never_->setObjectName(QStringLiteral("playNoteNever"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("playNoteClose"));
    // Otherwise Enter in the dialog could press Close.
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(never_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint and cannot be resized by the user. With the
    // label's width fixed below, a longer text makes the note taller, not wider.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    text_->setFixedWidth(kWidth - layout->contentsMargins().left() - layout->contentsMargins().right());

    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // The box says "do not show", the signal says "show", so the value is inverted.
    connect(never_, &QCheckBox::toggled, this, [this](bool checked) { emit ShowingChosen(!checked); });
}

PlayNote::~PlayNote() = default;

void PlayNote::Cancel()
{
    query_->Stop();
    hide();
}

void PlayNote::Show(const QString& program, const MameSettings& settings, const RomRow& row, QWidget* near)
{
    // A query for an earlier game has to end before the members below change, since its callbacks
    // would read them and present the wrong machine.
    query_->Stop();
    program_ = program;
    system_ = settings.system;
    near_ = near;
    facts_ = PlayNoteFacts{};
    facts_.system = settings.system;
    facts_.cartridge = row.entry ? std::string(row.Name()) : row.filename;
    facts_.keyboard = TakesKeyboard(row.entry);
    crc_ = row.crc;
    crcOk_ = row.crcOk;
    // Only the machine's data comes from here; the cartridge's facts and checksum were set above
    // from this row.
    const auto known = known_.find({program_, system_});
    if (known != known_.end()) {
        Present(known->second);
        return;
    }
    query_->Ask(program_, ListXmlArguments(system_), [this](const MameAnswer& answer) { OnMachine(answer); });
}

void PlayNote::OnMachine(const MameAnswer& answer)
{
    const std::optional<MameMachine> machine = answer.started ? ParseMachine(answer.output, system_) : std::nullopt;
    if (!machine) {
        // Without a machine the note still appears, with the default key name and no cartridge
        // line. Nothing is stored in `known_`, so the next Show asks again.
        Present(Known{});
        return;
    }
    parent_ = machine->cloneOf;
    lists_ = machine->softwareLists;
    query_->Ask(program_, ShowConfigArguments(), [this](const MameAnswer& config) { OnConfig(config); });
}

void PlayNote::OnConfig(const MameAnswer& answer)
{
    // The key name keeps its default, "Scroll Lock", unless the configuration is read.
    Known known{parent_, {}};
    if (!answer.started) {
        Present(known);
        return;
    }
    known.uiModeKey = UiModeKeyName(ShowConfigValue(answer.output, "uimodekey").value_or(std::string()));
    const std::optional<std::string> hashPath = ShowConfigValue(answer.output, "hashpath");
    // MAME runs in its program's folder: its relative folders are that one's.
    const QDir mameFolder = QFileInfo(program_).absoluteDir();
    // For each list the first folder whose file opens wins: with folders `hash` and `extra`, a
    // list found in `hash` is not looked for in `extra`. A list found nowhere is skipped, and the
    // result is still kept.
    for (const std::string& list : lists_) {
        for (const std::string& folder : hashPath ? SplitSearchPath(*hashPath) : std::vector<std::string>()) {
            QFile file(QDir(mameFolder.absoluteFilePath(FileNameText(folder))).filePath(ToQ(list + ".xml")));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray xml = file.readAll();
            std::vector<SoftwareItem> items =
                ParseSoftwareList(std::string(xml.constData(), static_cast<std::size_t>(xml.size())));
            known.software.insert(known.software.end(), items.begin(), items.end());
            break;
        }
    }
    known_[{program_, system_}] = known;
    Present(known);
}

void PlayNote::Present(const Known& known)
{
    facts_.parent = known.parent;
    facts_.uiModeKey = known.uiModeKey;
    // Without a valid checksum no software item is looked up, and the usage is cleared so that the
    // previous cartridge's line does not remain.
    const SoftwareItem* item = crcOk_ ? FindSoftware(known.software, crc_) : nullptr;
    facts_.usage = item ? item->usage : std::string();
    text_->setText(ToQ(PlayNoteText(facts_)));
    // Unticking the box would otherwise emit ShowingChosen(true), as if the user had chosen it.
    const QSignalBlocker quiet(never_);
    never_->setChecked(false);
    // The size must be settled first, because PlaceBeside measures the note.
    adjustSize();
    if (near_)
        PlaceBeside(this, near_);
    show();
}

}  // namespace zel
