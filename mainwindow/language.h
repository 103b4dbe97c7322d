#pragma once
// The interface languages of the language menu, and where their translation files are read.
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/seats.h"

class QObject;
class QString;
class QWidget;

constexpr int LanguageMenuCount = 21;

struct TLanguageMenuEntry {
  const char* Name;     // the item's name
  const char* Caption;  // English
  TLang Language;
};
// The language menu's items in their order.
extern const std::array<TLanguageMenuEntry, LanguageMenuCount> LanguageMenuEntries;

// Copies of the menu items' captions and language numbers, in menu order, for the about box.
extern std::array<std::string, LanguageCount> LanguageMenuCaptions;
extern std::array<int, LanguageCount> LanguageMenuImages;

// The folder of the translation files, code + ".po"; ProgramDir + "languages" when empty.
extern std::string LanguagesFolder;
std::string TranslationFileName(TLang language);

// The translated texts of the language: English first, then the language's file when there is
// one; a missing or unreadable file leaves English. False when no file was read.
bool LoadLanguage(TLang language);

// The window texts' message identifier: lower-case class and component name + ".caption".
std::string CaptionId(const std::string& className, const std::string& componentName);
// A window text in the interface language; a blank translation keeps the English text, so no
// caption is ever empty.
std::string CaptionText(const std::string& className, const std::string& componentName, const std::string& english);
// A command's, menu's, button's, label's or group's caption, or a window's title.
void SetControlCaption(QObject* control, const QString& text);
// Each control's caption by its component name (its objectName) in the form className.
void SetCaptions(const char* className, std::initializer_list<std::pair<QWidget*, const char*>> englishTexts);

void ResetLanguageState();
