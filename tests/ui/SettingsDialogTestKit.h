// Shared fixtures for the settings-dialog and folder-picker tests.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTreeView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QTimer>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestDesktop.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "ui/FolderPicker.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zel::test {

// Decides the folder pickers' answers. Each call records the picker's
// headline and the FolderName it opened on, then applies the next scripted
// answer: a folder accepted, or a cancel.
class PickerScript {
public:
    struct Call {
        QString headline;
        std::string openedOn;
    };
    struct Answer {
        bool accept;
        std::string folder;
    };

    PickerScript() { Current() = this; }
    ~PickerScript() { Current() = nullptr; }
    PickerScript(const PickerScript&) = delete;
    PickerScript& operator=(const PickerScript&) = delete;

    // The script alive now, if any.
    static PickerScript*& Current()
    {
        static PickerScript* current = nullptr;
        return current;
    }

    std::optional<std::string> Pick(const QString& headline, const std::string& start)
    {
        calls.push_back({headline, start});
        if (answers.empty()) {
            ADD_FAILURE() << "picker opened with no answer scripted";
            return std::nullopt;
        }
        const Answer answer = answers.front();
        answers.erase(answers.begin());
        if (!answer.accept)
            return std::nullopt;
        return answer.folder;
    }

    void Accept(const std::string& folder) { answers.push_back({true, folder}); }
    void Cancel() { answers.push_back({false, {}}); }

    std::vector<Answer> answers;
    std::vector<Call> calls;
};

// The folder picker answered by the PickerScript alive at the time, or the
// real picker window when there is none.
inline PickFolder ScriptedPicker()
{
    return [](QWidget* owner, const QString& headline, const std::string& start) {
        if (PickerScript* script = PickerScript::Current())
            return script->Pick(headline, start);
        return RunFolderPickerWindow(owner, headline, start);
    };
}

// The dialogs' desktop in these tests: boxes into `log`, and the scripted
// folder picker.
inline Desktop DialogDesktop(MessageLog& log)
{
    Desktop desktop = log.MakeDesktop();
    desktop.pickFolder = ScriptedPicker();
    return desktop;
}

// The child of `parent` named `name`.
template <class W>
W* Child(QObject* parent, const char* name)
{
    auto* child = parent->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// OK refused for a value its file cannot hold: one "Error" box saying `text`,
// the box named `box` given the focus to be mended, the dialog still up.
inline void ExpectRefusedBox(const MessageLog& log, QWidget* dialog, const char* box, const QString& text)
{
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].kind, "validation");
    EXPECT_EQ(log.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(log.messages[0].text, text);
    EXPECT_EQ(dialog->focusWidget(), Child<QWidget>(dialog, box));
    EXPECT_TRUE(dialog->isVisible());
}

// The picker window's parts, found by their names as a user finds them by sight.
inline QTreeView* PickerTree(const QWidget* window)
{
    return Child<QTreeView>(const_cast<QWidget*>(window), "folderTree");
}
inline QFileSystemModel* PickerModel(const QWidget* window)
{
    return qobject_cast<QFileSystemModel*>(PickerTree(window)->model());
}
inline QPushButton* PickerButton(const QWidget* window, const char* name)
{
    return Child<QPushButton>(const_cast<QWidget*>(window), name);
}

// Runs `drive` on the picker window once Pick's modal loop is up.
inline void WhenPickerOpens(std::function<void(FolderPickerWindow&)> drive)
{
    auto* timer = new QTimer(qApp);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, drive, attempts] {
        auto* window = qobject_cast<FolderPickerWindow*>(QApplication::activeModalWidget());
        if (!window && ++*attempts < 400)
            return;
        timer->stop();
        timer->deleteLater();
        if (window) {
            drive(*window);
            return;
        }
        ADD_FAILURE() << "the picker never became the modal window";
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<FolderPickerWindow*>(w))
                open->reject();
    });
    timer->start(5);
}

// A key pressed and released on a widget, delivered as the event loop would
// (through the application's event filters and up to the parents).
inline void PressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The controls that Tab visits, in order, starting after the window itself;
// radio buttons are named by their group.
inline QStringList TabChain(QWidget* window)
{
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(window))
            continue;
        if (qobject_cast<QRadioButton*>(w) && w->parentWidget())
            names << w->parentWidget()->objectName();
        else
            names << w->objectName();
    }
    return names;
}

// One row of a window's control table.
struct ControlRow {
    const char* name;
    QRect geometry;
    QString text;  // label/button text, group caption, or tool tip for a browse button
};

inline QString ShownText(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text().isEmpty() ? button->toolTip() : button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return {};
}

inline void ExpectControls(QWidget* window, const std::vector<ControlRow>& rows)
{
    for (const ControlRow& row : rows) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->parentWidget(), window) << row.name;
        EXPECT_EQ(w->geometry(), row.geometry) << row.name;
        EXPECT_EQ(ShownText(w), row.text) << row.name;
    }
}

}  // namespace zel::test
