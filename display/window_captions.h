#pragma once
// The captions of the windows' controls, from the message service under the window's class and the
// control's component name.
#include <initializer_list>
#include <string>
#include <utility>

class QObject;
class QString;
class QWidget;

// The window texts' message identifier: lower-case class and component name + ".caption".
std::string CaptionId(const std::string& className, const std::string& componentName);
// A window text in the interface language; a blank translation keeps the English text, so no
// caption is ever empty.
std::string CaptionText(const std::string& className, const std::string& componentName, const std::string& english);
// A command's, menu's, button's, label's or group's caption, or a window's title.
void SetControlCaption(QObject* control, const QString& text);
// Each control's caption by its component name (its objectName) in the form className.
void SetCaptions(const char* className, std::initializer_list<std::pair<QWidget*, const char*>> englishTexts);
