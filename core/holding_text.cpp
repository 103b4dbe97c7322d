/*
 * Writes a holding's ranks from ace to two as text, which the hand's text grid uses for its cells
 * and error messages.
 */
#include "core/holding_text.h"

#include "core/range_error.h"

std::string HoldingToText(RankMask holding, TLang language, const std::string& separator) {
  CheckRange(language, 0, LanguageCount - 1, "language");
  const std::string& honours = HonorLetterTable[language > 9 ? 0 : language];
  const bool blank = separator == " ";
  std::string text;
  for (int rank = 14; rank >= 2; --rank) {
    if (!(holding & (RankMask(1) << rank))) continue;
    if (rank == 10 && blank) {
      text += "10 ";
      continue;
    }
    if (rank == 11 && (language == 2 || language == 4))
      text += "kn";
    else if (rank >= 11)
      text += honours[rank - 11];
    else if (rank == 10)
      text += 'T';
    else
      text += char('0' + rank);
    text += separator;
  }
  // Each rank, the ten included, ended in a blank, so one is left over: ace, ten, two give "A 10
  // 2".
  if (blank && !text.empty()) text.pop_back();
  return text;
}
