#pragma once
// Text in any code page read as UTF-8: byte-order marks, a declared character set, valid UTF-8,
// the detector's guess and, where it is unsure, the code page of the player's language.
#include <string>
#include <string_view>

#include "core/seats.h"

bool IsValidUtf8(std::string_view s);

// The legacy code page texts in the language were written in when they say nothing of their own:
// "windows-1250" for Polish, "windows-1251" for Russian; "windows-1252" for the western languages.
const char* LanguageCodePage(TLang language);

// The bytes as UTF-8. A byte-order mark says how they are written; else a declared character set
// (a header's or a page's label, "ISO-8859-2", "cp1250") that names a known code page; else valid
// UTF-8 stands; else the detector's guess when it is fairly sure, and the code page of the
// interface language (LanguageNo) when it is not. Latin-1 and ASCII labels are read as
// Windows-1252, as browsers read them.
std::string DecodeText(std::string_view bytes, std::string_view declaredCharset = {});

// The charset parameter of a Content-Type header ("text/html; charset=windows-1250"); empty without one.
std::string CharsetOfContentType(std::string_view contentType);
// The character set a page's own meta tag declares near its start ("<meta charset=...>" or the
// http-equiv form); empty without one.
std::string MetaCharset(std::string_view page);
