#include "Desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

#include "FolderPicker.h"
#include "QtText.h"

namespace zel {

Desktop::Desktop()
    : openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      exit([] { QCoreApplication::exit(0); }),
      pickFolder(RunFolderPickerWindow),
      pickFile([](QWidget* owner, const QString& caption, const std::string& start) -> std::optional<std::string> {
          const QString file = QFileDialog::getOpenFileName(owner, caption, FileNameText(start));
          if (file.isEmpty())
              return std::nullopt;
          return FileNameBytes(file);
      }),
      confirm([](QWidget* owner, const QString& question) {
          QMessageBox box(QMessageBox::Question, QString::fromLatin1(kApplicationTitle), QString(),
                          QMessageBox::Yes | QMessageBox::No, owner);
          box.setTextFormat(Qt::PlainText);
          box.setText(question);
          box.setDefaultButton(QMessageBox::No);
          return box.exec() == QMessageBox::Yes;
      })
{
}

}  // namespace zel
