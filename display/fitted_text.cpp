/*
 * Measures the text in the label's present font, so that font must be set before the call; a text
 * shown whole clears any earlier tooltip.
 */
#include "display/fitted_text.h"

#include <QFontMetrics>
#include <QLabel>

void ShowFitted(QLabel& label, const TNamedText& text, int maxWidth) {
  const QFontMetrics metrics(label.font());
  const std::string whole = text.Whole(), shown = FitName(text, maxWidth, [&](std::string_view s) {
    return metrics.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size())));
  });
  label.setText(QString::fromStdString(shown));
  label.setToolTip(shown == whole ? QString() : QString::fromStdString(whole));
}
