#include "AboutDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include "Fonts.h"

namespace zel {

namespace {

QLabel* MakeCreditLabel(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Credits come from the build settings: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFocusPolicy(Qt::NoFocus);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void MakeLink(QLabel* label)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(pal);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    label->adjustSize();
}

}  // namespace

QString AboutDialog::WebAddress()
{
    return QString::fromUtf8(ZELVANI_WEB_URL);
}

QString AboutDialog::ContactAddress()
{
    return QString::fromUtf8(ZELVANI_CONTACT_EMAIL);
}

QString AboutDialog::MailLink()
{
    return QStringLiteral("mailto:") + ContactAddress() + QStringLiteral("?subject=Zelvani-UI");
}

AboutDialog::AboutDialog(const QPixmap& logo, std::function<void(const QUrl&)> openUrl)
    : FinishOnHideDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      openUrl_(std::move(openUrl))
{
    setObjectName(QStringLiteral("aboutDialog"));
    // Fixed pixel layout by design: positions and sizes are not scaled.
    setWindowTitle(QStringLiteral("About Zelvani-UI..."));
    setFixedSize(352, 220);
    setSizeGripEnabled(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(DialogFont());  // "MS Sans Serif" 8 points

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setGeometry(16, 16, 320, 98);
    logo_->setFocusPolicy(Qt::NoFocus);
    logo_->setPixmap(logo.copy());

    MakeCreditLabel(this, "designedByCaption", 15, 128, QStringLiteral("designed by"));
    QLabel* designer = MakeCreditLabel(this, "designer", 85, 128, QString::fromUtf8(ZELVANI_CREDIT));
    QFont bold = designer->font();
    bold.setBold(true);
    designer->setFont(bold);
    designer->adjustSize();

    MakeCreditLabel(this, "webCaption", 15, 152, QStringLiteral("web:"));
    webLink_ = MakeCreditLabel(this, "webLink", 85, 152, WebAddress());
    MakeLink(webLink_);
    webLink_->installEventFilter(this);

    MakeCreditLabel(this, "contactCaption", 15, 176, QStringLiteral("contact:"));
    contactLink_ = MakeCreditLabel(this, "contactLink", 85, 176, ContactAddress());
    MakeLink(contactLink_);
    contactLink_->installEventFilter(this);

    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setGeometry(264, 184, 75, 25);
    QFont buttonFont = closeButton_->font();
    buttonFont.setBold(true);
    closeButton_->setFont(buttonFont);
    closeButton_->setFocusPolicy(Qt::StrongFocus);
    closeButton_->setFocus();
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

AboutDialog::~AboutDialog() = default;

QPixmap AboutDialog::Logo() const
{
    return logo_->pixmap();
}

void AboutDialog::OpenWebLink()
{
    // The shell's answer is not looked at.
    if (openUrl_)
        openUrl_(QUrl(WebAddress()));
}

void AboutDialog::OpenMailLink()
{
    if (openUrl_)
        openUrl_(QUrl(MailLink()));
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Plain-text labels rather than QLabel's rich-text links: the address is
    // shown exactly as configured with no markup read into it, and rich text
    // cost start-up about 1.2 million instructions (a fifth of this window's
    // construction) for no difference a user sees.
    // A click is a left-button release over the label it was pressed on.
    if (event->type() == QEvent::MouseButtonRelease && (watched == webLink_ || watched == contactLink_)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (watched == webLink_)
                OpenWebLink();
            else
                OpenMailLink();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event)
{
    // No key handler of its own: QDialog would close on Escape, this window does not.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zel
