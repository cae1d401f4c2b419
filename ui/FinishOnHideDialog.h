// A dialog that finishes however it goes out of sight: OK, Cancel and the
// close box end it through QDialog's own done(), and a bare hide() ends it as
// a cancel, so finished() follows every way of closing it, once.
#pragma once

#include <QDialog>

class QHideEvent;

namespace zel {

class FinishOnHideDialog : public QDialog {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    using QDialog::QDialog;
    void hideEvent(QHideEvent* event) override;

private:
    bool finishing_ = false;
};

}  // namespace zel
