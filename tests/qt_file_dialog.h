#pragma once
// Answers the program's own Qt file dialog as a player does: once the dialog is up, answer gets
// its name field (to keep the name proposed, or to type another) and then Enter is pressed.
// Returns at once; a dialog that is still open after the Enter (a folder's name was typed) is
// answered again by the next answer in the list.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

using TNameFieldAnswer = std::function<void(QLineEdit& field)>;

// Keeps the name the dialog proposes.
inline void KeepProposedName(QLineEdit&) {}

// Puts name in place of what the field holds, as typing does: into the field that has the focus
// (without the completer's list).
inline TNameFieldAnswer TypeName(const std::string& name) {
  return [name](QLineEdit& field) {
    QApplication::setActiveWindow(field.window());
    field.setFocus(Qt::OtherFocusReason);
    field.setText(QString::fromStdString(name));
  };
}

// The answers are given in turn, each one to a dialog showing after the one before was answered;
// a dialog shown when none is left is cancelled, so that a test fails rather than waits. The
// answering ends with the object returned.
[[nodiscard]] inline std::unique_ptr<QTimer> AnswerQtFileDialogs(std::deque<TNameFieldAnswer> answers) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(20);
  QObject::connect(timer.get(), &QTimer::timeout, [left = std::move(answers)]() mutable {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!field) return;
    if (left.empty()) {
      ADD_FAILURE() << "a file dialog more than answered";
      dialog->reject();
      return;
    }
    const TNameFieldAnswer answer = left.front();
    left.pop_front();
    answer(*field);
    QTest::keyClick(field, Qt::Key_Return);
  });
  timer->start();
  return timer;
}
