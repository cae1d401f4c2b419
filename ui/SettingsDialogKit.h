// Pieces the two settings dialogs share: the fixed frame and font, controls
// placed at fixed pixels, the key preview, and folder boxes that keep bytes.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QDialog;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

namespace zel {

// Not resizable, no minimise or maximise box, a close box; client w x h.
void SetFixedDialogFrame(QDialog* dialog, int width, int height, const QString& caption);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height);
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height);
QPushButton* MakePushButton(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                            int height, bool bold);
// A browse button: never takes the focus, 16x16 folder glyph, "Browse folders".
QToolButton* MakeBrowseButton(QWidget* parent, const char* name, int left, int top, int width, int height);

// The key preview of a dialog, called from an application-wide event filter:
// sees a key press before the focused control does. Escape runs onEscape and
// goes on to the control. Enter or Return on a focused push button clicks it
// (neither button is a default button) and is consumed. Returns whether the
// event is consumed.
bool PreviewKey(QDialog* dialog, QObject* receiver, QEvent* event, const std::function<void()>& onEscape);

// Shows the main window again and brings it to the front.
void ShowAndRaiseMain(QWidget* mainWindow);

// A folder box shows text but stands for bytes: what was put in comes back
// unchanged as long as the text is not edited, so names that are not UTF-8
// survive a show and OK.
void SetBoxBytes(QLineEdit* box, const std::string& bytes);
std::string BoxBytes(const QLineEdit* box);

}  // namespace zel
