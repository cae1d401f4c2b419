// What the two settings dialogs share: their base (show, OK and Cancel,
// Escape and Enter), the fixed frame and font, controls placed at fixed
// pixels, and folder boxes that keep bytes.
#pragma once

#include <QString>
#include <string>

#include "Desktop.h"
#include "FinishOnHideDialog.h"

class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QRadioButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QToolButton;
class QWidget;

namespace zel {

class FolderPicker;

// A settings dialog: a window of its own (not a child of the main window, so
// hiding the main window leaves it up) that is used modally while the main
// window is hidden. Every showing runs OnShown; OK, Cancel, Escape, the close
// box and any other hiding end it, so finished() is the moment the main
// window comes back. Neither button is a default button: Enter presses the
// focused one only.
class SettingsDialog : public FinishOnHideDialog {
    Q_OBJECT
public:
    ~SettingsDialog() override;

protected:
    // Fixed frame, client width x height.
    SettingsDialog(const char* name, int width, int height, const QString& caption, const Desktop& desktop);

    // OK: the dialog's own checks, then what it does with the values.
    virtual void OnOkClicked() = 0;
    // Each showing, once the window is shown.
    virtual void OnShown() {}

    const Messages& MessageBoxes() const { return messages_; }

    // OK calls OnOkClicked; Cancel rejects: hidden, nothing stored.
    void ConnectButtons(QPushButton* ok, QPushButton* cancel);
    // A hidden folder picker owned by this dialog, opening on "c:/" until a showing sets its folder.
    FolderPicker* MakePicker(const char* name, const QString& headline);
    // A value as loaded: the picker opens on it, the box shows it.
    static void ShowFolder(FolderPicker* picker, QLineEdit* box, const std::string& folder);
    // A browse button's click: cancelled or not, the picker's folder goes into
    // the box in the stored path form.
    void Browse(FolderPicker* picker, QLineEdit* box);
    // False, after the validation error `message`, when the box is empty.
    bool RequireBox(const QLineEdit* box, const QString& message);
    // A value the settings file cannot hold: the validation error names the
    // box (by its label) and says why; the box takes the focus to be mended.
    void RefuseBox(QWidget* box, const QString& name, const std::string& reason);

    void showEvent(QShowEvent* event) override;
    // Filters the controls' keys, since QDialog sees a key only once the
    // focused control has let it pass, and takes Escape only unmodified and
    // Enter only for a default button. Escape cancels first, whatever the
    // modifiers, and goes on to the control; Enter or Return on a focused
    // push button clicks it and goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Messages messages_;
    PickFolder pickFolder_;
    bool previewing_ = false;
};

// Not resizable, no minimise or maximise box, a close box; client w x h.
void SetFixedDialogFrame(QDialog* dialog, int width, int height, const QString& caption);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height);
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height);
QPushButton* MakePushButton(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                            int height, bool bold);
// A one-column radio group of two items (object names <name>Item0 and 1):
// the caption in the frame, the items spread evenly over the height inside
// the frame below it, so the fixed layout's items sit where the designed
// window has them and clear of the frame's line.
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                          int height, const QString& item0, const QString& item1, QRadioButton* items[2],
                          QButtonGroup*& group);
// A browse button: never takes the focus, 16x16 folder glyph, "Browse folders".
QToolButton* MakeBrowseButton(QWidget* parent, const char* name, int left, int top, int width, int height);

// A folder box shows text but stands for bytes: what was put in comes back
// unchanged as long as the text is not edited, so names that are not UTF-8
// survive a show and OK.
void SetBoxBytes(QLineEdit* box, const std::string& bytes);
std::string BoxBytes(const QLineEdit* box);

}  // namespace zel
