#pragma once
// Texts that hold a name, fitted to their room in the font that shows them: the name gives way,
// the fixed parts stay whole, and the whole text is the tooltip wherever the name was cut.
#include <string>

#include "core/text_wrap.h"

class QLabel;

// The label shows the text fitted to maxWidth; its tooltip is the whole text when that was cut.
void ShowFitted(QLabel& label, const TNamedText& text, int maxWidth);
