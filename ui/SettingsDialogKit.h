// What the two settings dialogs share: their base (show, OK and cancel flow,
// key preview, the main window's return), the fixed frame and font, controls
// placed at fixed pixels, and folder boxes that keep bytes.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <string>

class QEvent;
class QHideEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QShowEvent;
class QToolButton;
class QWidget;

namespace zel {

class TPJBrowseDialog;

// A settings dialog: a window of its own (not a child of the main window, so
// hiding the main window leaves it up) that is used modally while the main
// window is hidden. Every showing runs FormShow; every way of hiding (OK,
// Cancel, Escape, the close box) shows and raises the main window again.
// Neither button is a default button: Enter presses the focused one only.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    ~SettingsDialog() override;

    // Event handlers.
    virtual void FormShow() = 0;
    // Accept(); when it succeeds: hide, Accepted(), the main window back.
    void bu_OKClick();
    // Cancel, Escape and the hide event: hide, the main window back.
    void bu_CancelClick();

protected:
    // Fixed frame, client width x height; key preview on.
    SettingsDialog(QWidget* mainWindow, const char* name, int width, int height, const QString& caption);

    // OK's own checks and writes: false (after its message) when a check
    // fails; a write that fails throws, and the dialog stays open.
    virtual bool Accept() = 0;
    // After a successful OK has hidden the dialog.
    virtual void Accepted() {}

    // OK and Cancel call the handlers above.
    void ConnectButtons(QPushButton* ok, QPushButton* cancel);
    // A hidden folder picker owned by this dialog, opening on "c:/" until a showing sets its folder.
    TPJBrowseDialog* MakePicker(const char* name, const QString& headline);
    // A value as loaded: the picker opens on it, the box shows it.
    static void ShowFolder(TPJBrowseDialog* picker, QLineEdit* box, const std::string& folder);
    // A browse button's click: cancelled or not, the picker's folder goes into
    // the box in the stored path form.
    void Browse(TPJBrowseDialog* picker, QLineEdit* box);
    // False, after the validation error `message`, when the box is empty.
    bool RequireBox(const QLineEdit* box, const QString& message);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Called from an application-wide event filter: sees a key press before
    // the focused control does. Escape cancels and goes on to the control.
    // Enter or Return on a focused push button clicks it and is consumed.
    // Returns whether the event is consumed.
    bool PreviewKey(QObject* receiver, QEvent* event);

    QPointer<QWidget> mainWindow_;
};

// Not resizable, no minimise or maximise box, a close box; client w x h.
void SetFixedDialogFrame(QDialog* dialog, int width, int height, const QString& caption);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height);
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height);
QPushButton* MakePushButton(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                            int height, bool bold);
// A browse button: never takes the focus, 16x16 folder glyph, "Browse folders".
QToolButton* MakeBrowseButton(QWidget* parent, const char* name, int left, int top, int width, int height);

// A folder box shows text but stands for bytes: what was put in comes back
// unchanged as long as the text is not edited, so names that are not UTF-8
// survive a show and OK.
void SetBoxBytes(QLineEdit* box, const std::string& bytes);
std::string BoxBytes(const QLineEdit* box);

}  // namespace zel
