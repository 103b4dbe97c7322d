#pragma once
// The interface languages of the language menu, and where their translation files are read.
#include <array>
#include <string>

#include "core/seats.h"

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

void ResetLanguageState();
