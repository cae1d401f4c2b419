/*
 * Fills each hook with its real counterpart, so a default-constructed Desktop works at once and a
 * caller may still replace single members.
 */
#include "Desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>

#include "FolderPicker.h"
#include "launch/QtText.h"

namespace zel {

Desktop::Desktop()
    : openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      exit([] { QCoreApplication::exit(0); }),
      pickFolder(RunFolderPickerWindow),
      pickFile([](QWidget* owner, const QString& caption, const std::string& start,
                  const QString& filter) -> std::optional<std::string> {
          const QString file = QFileDialog::getOpenFileName(owner, caption, FileNameText(start), filter);
          // Qt answers a cancelled dialog with an empty name, which becomes nullopt here.
          if (file.isEmpty())
              return std::nullopt;
          return FileNameBytes(file);
      })
{
}

}  // namespace zel
