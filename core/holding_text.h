#pragma once
// A suit holding written as rank letters in a language's honour letters.
#include <string>

#include "core/cards.h"
#include "core/seats.h"

// The ranks from ace down to two, each followed by separator; empty for a holding without ranks.
// Honours take the language's honour letters (languages above 9 the English ones), the jack "kn"
// in Norwegian and Swedish; the ten is "T", or "10 " with a blank separator, which then drops the
// text's last character.
std::string HoldingToText(RankMask holding, TLang language, const std::string& separator);
