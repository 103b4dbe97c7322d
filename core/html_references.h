#pragma once
// The character references of HTML text ("&eacute;", "&#233;"), read as a browser reads them. Every
// reader of pages and every view of HTML takes them from here.
#include <string>
#include <string_view>

// The reference that text starts with (its "&"), as a browser's tokenizer reads it: every name HTML
// defines, with its ";" ("&Lstrok;"), and the old names that pages write without it ("&eacute",
// "&amp"); numbers, with or without ";" ("&#233;", "&#x2014"), those of 128 to 159 as the Windows
// characters old pages meant by them ("&#150;" an en dash, "&#146;" an apostrophe), and a number
// that is no character as U+FFFD. In an attribute's value an old name without ";" that a letter, a
// digit or "=" follows is no reference, as a browser reads a link's query there.
struct THtmlReference {
  size_t length = 0;  // the bytes the reference takes; 0 when the "&" starts none
  std::string text;   // what it stands for, in UTF-8
};
THtmlReference HtmlReferenceAt(std::string_view text, bool inAttribute = false);

// The text with its references (HtmlReferenceAt) as the characters they stand for, a no-break space
// written by name ("&nbsp;") as a blank; an "&" that starts no reference stays as written.
std::string DecodeHtmlEntities(std::string_view text, bool inAttribute = false);
