/*
 * Fills the boxes from a MameSettings, reads them back as one on OK, and meanwhile asks MAME what
 * it makes of the values. Edits run through a short timer into CheckBios, which hands the question
 * to the BIOS line and separately asks for MAME's configuration. The answers come back later as
 * signals or a reply and update the status label, the parent name, the offered file and the note.
 * An install takes over the status label from the check, and its end starts a new check. Settings
 * are to be shown before the dialog is, since changes to hidden boxes start no check and OnShown
 * makes the first one. Hiding stops the timer, the check, the install and the query.
 */
#include "MameSettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "BiosInstall.h"
#include "BiosLine.h"
#include "FolderPicker.h"
#include "launch/MameLaunch.h"
#include "launch/MameQuery.h"
#include "launch/QtText.h"
#include "core/MameAnswers.h"
#include "core/MameCommand.h"
#include "core/MamePlay.h"
#include "core/PathForm.h"

namespace zel {

namespace {

// Typing in a box asks MAME again once the typing pauses this long.
constexpr int kCheckDelayMs = 400;

// Both texts go into one arg call, which fills the places in a single pass, so a "%2" inside a
// description would stay as it is.
QString SystemItemText(const MameSystem& system)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(system.description), QString::fromLatin1(system.driver));
}

QLabel* MakeTextLine(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    QLabel* label = MakeLabel(parent, name, QString(), left, top, width, height);
    label->setWordWrap(true);
    // Plain text, so that a "<" in a message or file name is shown and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

MameSettingsDialog::MameSettingsDialog(const Desktop& desktop)
    : SettingsDialog("mameSettingsDialog", 330, 494, QStringLiteral("Configure MAME"), desktop),
      pickFile_(desktop.pickFile)
{
    // Fixed pixels, like the other two dialogs; created in tab order.
    MakeRadioGroup(this, "emulatorGroup", QStringLiteral(" Start games with "), 10, 6, 310, 60,
                   QStringLiteral("FunnyMu"), QStringLiteral("MAME"), emulatorItems_, emulatorGroup_);
    MakeLabel(this, "programLabel", QStringLiteral("MAME program"), 10, 74, 200, 13);
    programEdit_ = MakeEdit(this, "programEdit", 10, 90, 269, 21);
    QToolButton* browseProgram = MakeBrowseButton(this, "programBrowse", 290, 90, 30, 21);
    browseProgram->setToolTip(QStringLiteral("Browse files"));
    MakeLabel(this, "systemLabel", QStringLiteral("System"), 10, 120, 200, 13);
    systemBox_ = new QComboBox(this);
    systemBox_->setObjectName(QStringLiteral("systemBox"));
    systemBox_->setGeometry(10, 136, 310, 21);
    systemBox_->setEditable(true);
    // Typed text must not become an item: it would carry no driver as its data, and Chosen would
    // then find it in the list and return an empty system.
    systemBox_->setInsertPolicy(QComboBox::NoInsert);
    // The driver goes along as item data, which ShowSettings searches and Chosen reads back.
    // Filling the list before the signals are connected keeps the first item from setting off
    // ShowNote while note_ does not exist yet.
    for (const MameSystem& system : kMameSystems)
        systemBox_->addItem(SystemItemText(system), QString::fromLatin1(system.driver));
    MakeLabel(this, "biosFolderLabel", QStringLiteral("Folder where the BIOS is stored (empty: MAME's own)"), 10, 166,
              310, 13);
    biosFolderEdit_ = MakeEdit(this, "biosFolderEdit", 10, 182, 269, 21);
    QToolButton* browseBios = MakeBrowseButton(this, "biosFolderBrowse", 290, 182, 30, 21);
    biosStatus_ = MakeTextLine(this, "biosStatus", 10, 208, 214, 42);
    installButton_ = MakePushButton(this, "installBiosButton", QStringLiteral("&Install BIOS..."), 230, 208, 90, 23,
                                    false);
    windowBox_ = new QCheckBox(QStringLiteral("Run in a window"), this);
    windowBox_->setObjectName(QStringLiteral("windowBox"));
    windowBox_->setGeometry(10, 256, 150, 20);
    soundBox_ = new QCheckBox(QStringLiteral("Sound"), this);
    soundBox_->setObjectName(QStringLiteral("soundBox"));
    soundBox_->setGeometry(170, 256, 150, 20);
    MakeLabel(this, "optionsLabel", QStringLiteral("More options"), 10, 284, 200, 13);
    optionsEdit_ = MakeEdit(this, "optionsEdit", 10, 300, 310, 21);
    MakeLabel(this, "noteLabel", QStringLiteral("How to start play"), 10, 330, 200, 13);
    note_ = MakeTextLine(this, "howToPlayNote", 10, 346, 310, 84);
    howToPlayBox_ = new QCheckBox(QStringLiteral("Show this when a game starts"), this);
    howToPlayBox_->setObjectName(QStringLiteral("howToPlayBox"));
    howToPlayBox_->setGeometry(10, 432, 310, 20);
    QPushButton* ok = MakePushButton(this, "okButton", QStringLiteral("OK"), 80, 458, 75, 25, true);
    QPushButton* cancel = MakePushButton(this, "cancelButton", QStringLiteral("Cancel"), 176, 458, 75, 25, false);

    biosFolderPicker_ =
        MakePicker("biosFolderPicker", QStringLiteral("Please locate the folder where the BIOS images are stored"));
    checkTimer_ = new QTimer(this);
    // Single shot, and start() on a running timer begins the wait anew: changes at 0, 100 and 300
    // ms give one check at 700 ms.
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(kCheckDelayMs);
    biosLine_ = new BiosLine(this);
    install_ = new BiosInstall(this, desktop);
    configQuery_ = new MameQuery(this);

    ConnectButtons(ok, cancel);
    connect(browseProgram, &QToolButton::clicked, this, &MameSettingsDialog::BrowseProgram);
    connect(browseBios, &QToolButton::clicked, this, &MameSettingsDialog::BrowseBiosFolder);
    connect(installButton_, &QPushButton::clicked, this, &MameSettingsDialog::InstallBios);
    connect(checkTimer_, &QTimer::timeout, this, &MameSettingsDialog::CheckBios);
    for (QLineEdit* box : {programEdit_, biosFolderEdit_})
        connect(box, &QLineEdit::textChanged, this, &MameSettingsDialog::CheckBiosSoon);
    // The parent known so far belongs to the system just left, so the note goes without one until
    // MachineKnown brings the new one.
    connect(systemBox_, &QComboBox::currentTextChanged, this, [this] {
        parent_.clear();
        ShowNote();
        CheckBiosSoon();
    });
    connect(biosLine_, &BiosLine::Said, biosStatus_, &QLabel::setText);
    connect(biosLine_, &BiosLine::MachineKnown, this, [this](const MameMachine& machine) {
        // An answer can arrive after the choice has moved on. With system A asked about and B now
        // in the box, A's parent would end up in B's note.
        if (machine.name != Chosen().system)
            return;
        parent_ = machine.cloneOf;
        ShowNote();
    });
    connect(biosLine_, &BiosLine::Offered, this, [this](const std::string& file) { offeredBios_ = file; });
    connect(install_, &BiosInstall::Progress, biosStatus_, &QLabel::setText);
    // InstallBios stopped the check and disabled the button; both are taken up again here, and
    // MAME is asked about the folder as the install left it.
    connect(install_, &BiosInstall::Finished, this, [this] {
        installButton_->setEnabled(true);
        CheckBios();
    });
}

// The timer, the system box and the configuration query have this dialog as their QObject parent
// and are deleted with it.
MameSettingsDialog::~MameSettingsDialog() = default;

void MameSettingsDialog::ShowSettings(const MameSettings& settings, EmulatorChoice emulator)
{
    // Index 1 is MAME and 0 FunnyMu, the same numbering OnOkClicked reads from the group's checked
    // id.
    emulatorItems_[emulator == EmulatorChoice::Mame ? 1 : 0]->setChecked(true);
    SetBoxBytes(programEdit_, settings.program);
    // findData gives -1 for a driver that is not in the list; its bare name then goes into the
    // edit field, from where Chosen returns it unchanged apart from outer spaces.
    const int item = systemBox_->findData(ToQ(settings.system));
    if (item >= 0)
        systemBox_->setCurrentIndex(item);
    else
        systemBox_->setEditText(ToQ(settings.system));
    ShowFolder(biosFolderPicker_, biosFolderEdit_, settings.biosFolder);
    windowBox_->setChecked(settings.window);
    soundBox_->setChecked(settings.sound);
    SetBoxBytes(optionsEdit_, settings.options);
    howToPlayBox_->setChecked(settings.howToPlay);
    // Needed even though the system box's handler does the same: when the text is the one already
    // there, currentTextChanged is not emitted, and the parent from the last showing would remain.
    parent_.clear();
    ShowNote();
}

// Replaces the earlier list without starting a check; the next CheckBios or InstallBios uses it.
void MameSettingsDialog::OfferBiosFiles(std::vector<std::string> files)
{
    funnyMuBiosFiles_ = std::move(files);
}

MameSettings MameSettingsDialog::Chosen() const
{
    MameSettings chosen;
    chosen.program = BoxBytes(programEdit_);
    // A listed system by its driver; anything typed as the driver's name.
    const int item = systemBox_->findText(systemBox_->currentText());
    // With an item "Some board (abc)", that whole text gives "abc" from the item data. Typing "
    // abc " matches no item text and gives "abc" by trimming, so both ways lead to the same
    // system.
    chosen.system = item >= 0 ? FromQ(systemBox_->itemData(item).toString()) : FromQ(systemBox_->currentText().trimmed());
    chosen.biosFolder = BoxBytes(biosFolderEdit_);
    chosen.window = windowBox_->isChecked();
    chosen.sound = soundBox_->isChecked();
    chosen.options = BoxBytes(optionsEdit_);
    chosen.howToPlay = howToPlayBox_->isChecked();
    return chosen;
}

// The checks run in order and the first that fails ends the click with its message, so
// SettingsChosen is emitted with a program, a system and a folder that passed.
void MameSettingsDialog::OnOkClicked()
{
    MessageBoxes().Guard([this] {
        const MameSettings chosen = Chosen();
        if (!RequireBox(programEdit_, QStringLiteral("Please set the MAME program.")))
            return;
        if (!SystemAndFolderUsable(chosen))
            return;
        // An id other than 1 counts as FunnyMu, including the -1 a button group reports when
        // nothing is checked.
        emit SettingsChosen(chosen, emulatorGroup_->checkedId() == 1 ? EmulatorChoice::Mame : EmulatorChoice::FunnyMu);
    }, this);
}

// The names given here repeat the labels beside the boxes, so a changed label has to be changed
// here too. There is no default case: a new MameField without its own case would be refused with
// no message.
void MameSettingsDialog::Refuse(const Refusal<MameField>& refusal)
{
    switch (refusal.field) {
    case MameField::Program:
        RefuseBox(programEdit_, QStringLiteral("MAME program"), refusal.reason);
        break;
    case MameField::System:
        RefuseBox(systemBox_, QStringLiteral("System"), refusal.reason);
        break;
    case MameField::BiosFolder:
        RefuseBox(biosFolderEdit_, QStringLiteral("Folder where the BIOS is stored"), refusal.reason);
        break;
    case MameField::Options:
        RefuseBox(optionsEdit_, QStringLiteral("More options"), refusal.reason);
        break;
    }
}

// Shared by OK and Install BIOS, which answer a click and may show a box. CheckBios tests the same
// two conditions itself, because it also runs while the user types and reports in the status label
// instead.
bool MameSettingsDialog::SystemAndFolderUsable(const MameSettings& chosen)
{
    if (chosen.system.empty()) {
        MessageBoxes().ShowValidationError(QStringLiteral("Please choose the system MAME runs the games on."), this);
        return false;
    }
    if (SplitsRomPath(chosen.biosFolder)) {
        MessageBoxes().ShowValidationError(
            QStringLiteral("The BIOS folder cannot contain \";\": MAME would take it for two folders."), this);
        return false;
    }
    return true;
}

void MameSettingsDialog::OnShown()
{
    CheckBios();
}

// Stopping the install may mean its Finished does not come, so the button is enabled here for the
// next showing. Stopping the query drops its reply, so no late answer reaches the note.
void MameSettingsDialog::hideEvent(QHideEvent* event)
{
    checkTimer_->stop();
    biosLine_->Stop();
    install_->Stop();
    configQuery_->Stop();
    installButton_->setEnabled(true);
    SettingsDialog::hideEvent(event);
}

void MameSettingsDialog::BrowseProgram()
{
    MessageBoxes().Guard([this] {
        if (!pickFile_)
            return;
        // Where the program in the box is, found as the launch finds it (a
        // bare name on the search path).
        const std::string typed = BoxBytes(programEdit_);
        const QString found = FindMameProgram(typed);
#ifdef _WIN32
        const QString filter = QStringLiteral("Programs (*.exe)");
#else
        const QString filter;
#endif
        // The picker starts at the program found, or at the text as typed when none was.
        // Cancelling returns no file and leaves the box as it was.
        if (const std::optional<std::string> file = pickFile_(this, QStringLiteral("Choose the MAME program"),
                                                              found.isEmpty() ? typed : FileNameBytes(found), filter))
            SetBoxBytes(programEdit_, FileNameBytes(QDir::toNativeSeparators(FileNameText(*file))));
    }, this);
}

void MameSettingsDialog::BrowseBiosFolder()
{
    Browse(biosFolderPicker_, biosFolderEdit_);
}

void MameSettingsDialog::CheckBiosSoon()
{
    // ShowSettings fills the boxes before the dialog is up; those changes are passed over here and
    // covered by the check in OnShown.
    if (isVisible())
        checkTimer_->start();
}

// The tests that need no MAME come first. Where one fails, the BIOS line is stopped before the
// status is set, so that the answer to an earlier question cannot replace the message.
void MameSettingsDialog::CheckBios()
{
    // A wait still running is covered by this check and would otherwise ask the same again. The
    // offered file came from the previous question and may not suit the system now chosen.
    checkTimer_->stop();
    offeredBios_.clear();
    const MameSettings chosen = Chosen();
    if (chosen.system.empty()) {
        biosLine_->Stop();
        biosStatus_->setText(QStringLiteral("Choose a system to check its BIOS."));
        return;
    }
    if (SplitsRomPath(chosen.biosFolder)) {
        biosLine_->Stop();
        biosStatus_->setText(QStringLiteral("A folder with \";\" cannot be given to MAME."));
        return;
    }
    const QString program = FindMameProgram(chosen.program);
    if (program.isEmpty()) {
        biosLine_->Stop();
        biosStatus_->setText(QStringLiteral("MAME was not found, so it cannot say whether it finds the BIOS."));
        return;
    }
    // A relative BIOS folder means the folder we were started in, not MAME's.
    biosLine_->Check(program, WithFullFolders(chosen), funnyMuBiosFiles_);
    // Ask would end a question still under way, so a running one is left to finish. If MAME does
    // not start, the key known before stays, at first "Scroll Lock".
    if (!configQuery_->Asking())
        configQuery_->Ask(program, ShowConfigArguments(), [this](const MameAnswer& answer) {
            if (!answer.started)
                return;
            uiModeKey_ = UiModeKeyName(ShowConfigValue(answer.output, "uimodekey").value_or(std::string()));
            ShowNote();
        });
}

void MameSettingsDialog::InstallBios()
{
    MessageBoxes().Guard([this] {
        const MameSettings chosen = Chosen();
        if (!SystemAndFolderUsable(chosen))
            return;
        const QString program = FindMameProgram(chosen.program);
        if (program.isEmpty()) {
            MessageBoxes().ShowError(MameMissingText(chosen.program), this);
            return;
        }
        if (!pickFile_)
            return;
        // FunnyMu's own BIOS file, where MAME knows one as this BIOS, or the
        // first of them there is: a FunnyMu user owns them already.
        std::string start = offeredBios_;
        // An offered file wins and the loop then changes nothing. Otherwise the first existing
        // file is taken: of a missing, a present and another present one, the second. With none,
        // start stays empty.
        for (const std::string& file : funnyMuBiosFiles_)
            if (start.empty() && QFileInfo(FileNameText(file)).isFile())
                start = file;
        // Any file: a loose BIOS or a zip.
        const std::optional<std::string> file = pickFile_(this, QStringLiteral("Choose a BIOS file"), start, {});
        // Cancelling returns before anything is stopped, so a check under way goes on.
        if (!file)
            return;
        // From here the status label shows the install's progress, which a check still running or
        // waiting would overwrite. The disabled button keeps a second install from starting until
        // Finished or hiding enables it.
        biosLine_->Stop();
        checkTimer_->stop();
        installButton_->setEnabled(false);
        install_->Install(program, chosen, *file);
    }, this);
}

// Builds the whole note anew from the three facts, so it has to be called after a change to any of
// them. Until MAME has answered, the parent is empty and the note is written without it.
void MameSettingsDialog::ShowNote()
{
    PlayNoteFacts facts;
    facts.system = Chosen().system;
    facts.parent = parent_;
    facts.uiModeKey = uiModeKey_;
    note_->setText(ToQ(PlayNoteText(facts)));
}

}  // namespace zel
