/*
 * Builds a message identifier from class and component name, looks up its text with the English
 * one as fallback, and hands it to whichever setter the control's type has.
 */
#include "display/window_captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "core/messages.h"
#include "core/text_utils.h"

std::string CaptionId(const std::string& className, const std::string& componentName) {
  return LowerAscii(className) + "." + LowerAscii(componentName) + ".caption";
}

std::string CaptionText(const std::string& className, const std::string& componentName, const std::string& english) {
  std::string text = Msg(CaptionId(className, componentName), english);
  return text.find_first_not_of(" \t\r\n") == std::string::npos ? english : text;
}

// The window test comes last because a menu is a window too, and a label or button standing alone
// should get its text, not a title. Other controls inside a window stay unchanged.
void SetControlCaption(QObject* control, const QString& text) {
  if (auto* action = qobject_cast<QAction*>(control)) action->setText(text);
  else if (auto* menu = qobject_cast<QMenu*>(control)) menu->setTitle(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
  else if (auto* window = qobject_cast<QWidget*>(control); window && window->isWindow()) window->setWindowTitle(text);
}

// The controls must exist and have their objectName set already, since the identifier is made from
// it.
void SetCaptions(const char* className, std::initializer_list<std::pair<QWidget*, const char*>> englishTexts) {
  for (auto [control, english] : englishTexts)
    SetControlCaption(control, QString::fromStdString(CaptionText(className, control->objectName().toStdString(), english)));
}
