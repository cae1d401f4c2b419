/*
 * Fills the desktop's three callbacks with Qt's URL opener, the event loop's exit and
 * RunFolderPickerWindow.
 */
#include "Desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>

#include "FolderPicker.h"

namespace zel {

Desktop::Desktop()
    : openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      exit([] { QCoreApplication::exit(0); }),
      pickFolder(RunFolderPickerWindow)
{
}

}  // namespace zel
