#include "FinishOnHideDialog.h"

#include <QHideEvent>
#include <QScopedValueRollback>

namespace zel {

void FinishOnHideDialog::done(int result)
{
    const QScopedValueRollback<bool> finishing(finishing_, true);
    QDialog::done(result);
}

void FinishOnHideDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // QDialog lets a bare hide() pass without a result; here it is a cancel.
    // A spontaneous hide (the system minimising the window) is none.
    if (!event->spontaneous() && !finishing_)
        reject();
}

}  // namespace zel
