#include "MameSettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "FolderPicker.h"
#include "MameProcess.h"
#include "QtText.h"
#include "core/MameCommand.h"
#include "core/PathForm.h"

namespace zel {

namespace {

// Typing in a box asks MAME again once the typing pauses this long.
constexpr int kCheckDelayMs = 400;

QString SystemItemText(const MameSystem& system)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(system.description), QString::fromLatin1(system.driver));
}

}  // namespace

MameSettingsDialog::MameSettingsDialog(const Desktop& desktop)
    : SettingsDialog("mameSettingsDialog", 330, 356, QStringLiteral("Configure MAME"), desktop),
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
    systemBox_->setInsertPolicy(QComboBox::NoInsert);
    for (const MameSystem& system : kMameSystems)
        systemBox_->addItem(SystemItemText(system), QString::fromLatin1(system.driver));
    MakeLabel(this, "biosFolderLabel", QStringLiteral("Folder where the BIOS is stored (empty: MAME's own)"), 10, 166,
              310, 13);
    biosFolderEdit_ = MakeEdit(this, "biosFolderEdit", 10, 182, 269, 21);
    QToolButton* browseBios = MakeBrowseButton(this, "biosFolderBrowse", 290, 182, 30, 21);
    biosStatus_ = MakeLabel(this, "biosStatus", QString(), 10, 208, 310, 28);
    biosStatus_->setWordWrap(true);
    biosStatus_->setTextFormat(Qt::PlainText);
    biosStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    windowBox_ = new QCheckBox(QStringLiteral("Run in a window"), this);
    windowBox_->setObjectName(QStringLiteral("windowBox"));
    windowBox_->setGeometry(10, 242, 150, 20);
    soundBox_ = new QCheckBox(QStringLiteral("Sound"), this);
    soundBox_->setObjectName(QStringLiteral("soundBox"));
    soundBox_->setGeometry(170, 242, 150, 20);
    MakeLabel(this, "optionsLabel", QStringLiteral("More options"), 10, 270, 200, 13);
    optionsEdit_ = MakeEdit(this, "optionsEdit", 10, 286, 310, 21);
    QPushButton* ok = MakePushButton(this, "okButton", QStringLiteral("OK"), 80, 320, 75, 25, true);
    QPushButton* cancel = MakePushButton(this, "cancelButton", QStringLiteral("Cancel"), 176, 320, 75, 25, false);

    biosFolderPicker_ =
        MakePicker("biosFolderPicker", QStringLiteral("Please locate the folder where the BIOS images are stored"));
    checkTimer_ = new QTimer(this);
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(kCheckDelayMs);
    biosCheck_ = new BiosCheck(this);

    ConnectButtons(ok, cancel);
    connect(browseProgram, &QToolButton::clicked, this, &MameSettingsDialog::BrowseProgram);
    connect(browseBios, &QToolButton::clicked, this, &MameSettingsDialog::BrowseBiosFolder);
    connect(checkTimer_, &QTimer::timeout, this, &MameSettingsDialog::CheckBios);
    for (QLineEdit* box : {programEdit_, biosFolderEdit_})
        connect(box, &QLineEdit::textChanged, this, &MameSettingsDialog::CheckBiosSoon);
    connect(systemBox_, &QComboBox::currentTextChanged, this, &MameSettingsDialog::CheckBiosSoon);
    connect(biosCheck_, &BiosCheck::Answered, this, [this](int exitCode, const std::string& output) {
        biosStatus_->setText(ToQ(BiosCheckText(exitCode, output, Chosen())));
    });
    connect(biosCheck_, &BiosCheck::NotStarted, this, [this](const QString& reason) {
        biosStatus_->setText(QStringLiteral("MAME could not be asked about the BIOS: %1").arg(reason));
    });
}

MameSettingsDialog::~MameSettingsDialog() = default;

void MameSettingsDialog::ShowSettings(const MameSettings& settings)
{
    emulatorItems_[settings.emulator == EmulatorChoice::Mame ? 1 : 0]->setChecked(true);
    SetBoxBytes(programEdit_, settings.program);
    const int item = systemBox_->findData(ToQ(settings.system));
    if (item >= 0)
        systemBox_->setCurrentIndex(item);
    else
        systemBox_->setEditText(ToQ(settings.system));
    ShowFolder(biosFolderPicker_, biosFolderEdit_, settings.biosFolder);
    windowBox_->setChecked(settings.window);
    soundBox_->setChecked(settings.sound);
    SetBoxBytes(optionsEdit_, settings.options);
}

MameSettings MameSettingsDialog::Chosen() const
{
    MameSettings chosen;
    chosen.emulator = emulatorGroup_->checkedId() == 1 ? EmulatorChoice::Mame : EmulatorChoice::FunnyMu;
    chosen.program = BoxBytes(programEdit_);
    // A listed system by its driver; anything typed as the driver's name.
    const int item = systemBox_->findText(systemBox_->currentText());
    chosen.system = item >= 0 ? FromQ(systemBox_->itemData(item).toString()) : FromQ(systemBox_->currentText().trimmed());
    chosen.biosFolder = BoxBytes(biosFolderEdit_);
    chosen.window = windowBox_->isChecked();
    chosen.sound = soundBox_->isChecked();
    chosen.options = BoxBytes(optionsEdit_);
    return chosen;
}

void MameSettingsDialog::OnOkClicked()
{
    MessageBoxes().Guard([this] {
        const MameSettings chosen = Chosen();
        if (!RequireBox(programEdit_, QStringLiteral("Please set the MAME program.")))
            return;
        if (chosen.system.empty()) {
            MessageBoxes().ShowValidationError(QStringLiteral("Please choose the system MAME runs the games on."), this);
            return;
        }
        if (SplitsRomPath(chosen.biosFolder)) {
            MessageBoxes().ShowValidationError(
                QStringLiteral("The BIOS folder cannot contain \";\": MAME would take it for two folders."), this);
            return;
        }
        emit SettingsChosen(chosen);
    }, this);
}

void MameSettingsDialog::OnShown()
{
    CheckBios();
}

void MameSettingsDialog::hideEvent(QHideEvent* event)
{
    checkTimer_->stop();
    biosCheck_->Stop();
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
    if (isVisible())
        checkTimer_->start();
}

void MameSettingsDialog::CheckBios()
{
    checkTimer_->stop();
    const MameSettings chosen = Chosen();
    if (chosen.system.empty()) {
        biosCheck_->Stop();
        biosStatus_->setText(QStringLiteral("Choose a system to check its BIOS."));
        return;
    }
    if (SplitsRomPath(chosen.biosFolder)) {
        biosCheck_->Stop();
        biosStatus_->setText(QStringLiteral("A folder with \";\" cannot be given to MAME."));
        return;
    }
    const QString program = FindMameProgram(chosen.program);
    if (program.isEmpty()) {
        biosCheck_->Stop();
        biosStatus_->setText(QStringLiteral("MAME was not found, so it cannot say whether it finds the BIOS."));
        return;
    }
    biosStatus_->setText(QStringLiteral("Asking MAME whether it finds the BIOS..."));
    biosCheck_->Ask(program, BiosCheckArguments(chosen));
}

}  // namespace zel
