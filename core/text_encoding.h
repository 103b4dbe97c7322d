#pragma once
// Text in any code page read as UTF-8: byte-order marks, a declared character set, valid UTF-8,
// and for the rest the code page of the player's language weighed against the detector's guesses.
#include <string>
#include <string_view>

#include "core/seats.h"

bool IsValidUtf8(std::string_view s);

// The legacy code page texts in the language were written in when they say nothing of their own:
// "windows-1250" for Polish, "windows-1251" for Russian; "windows-1252" for the western languages.
const char* LanguageCodePage(TLang language);

// The bytes as UTF-8. A byte-order mark says how they are written; else a declared character set
// (a header's or a page's label, "ISO-8859-2", "cp1250") that names a known code page; else valid
// UTF-8 stands. Bytes that are not UTF-8 after its mark or under its label are read as undeclared.
// An undeclared text is judged whole: it is read in the code page of the interface language
// (LanguageNo), the detector's guesses and the other code pages of the languages' files, and the
// reading whose words are least broken wins (symbols inside words, controls, letters of two
// scripts or of no one alphabet, capitals after small letters), the language's own code page
// among equals, KOI8-R weighed for the Cyrillic languages. A text whose high bytes mostly stand
// alone, as Latin-1 letters do, is never read in a multi-byte code page. Latin-1 and ASCII labels
// are read as Windows-1252, as browsers read them.
std::string DecodeText(std::string_view bytes, std::string_view declaredCharset = {});

// The charset parameter of a Content-Type header ("text/html; charset=windows-1250"); empty without one.
std::string CharsetOfContentType(std::string_view contentType);
// The character set a page's own meta tag declares near its start ("<meta charset=...>" or the
// http-equiv form); empty without one.
std::string MetaCharset(std::string_view page);
