// What a label shows a reader: its text, or the text of its markup (a link).
#pragma once

#include <QLabel>
#include <QString>
#include <QTextDocument>

namespace zel::test {

inline QString ShownText(const QLabel* label)
{
    if (label->textFormat() != Qt::RichText)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

}  // namespace zel::test
