#include "display/fitted_text.h"

#include <QFontMetrics>
#include <QLabel>

std::string FitName(const QFont& font, const TNamedText& text, int maxWidth) {
  const QFontMetrics metrics(font);
  return FitName(text, maxWidth, [&](std::string_view s) {
    return metrics.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size())));
  });
}

void ShowFitted(QLabel& label, const TNamedText& text, int maxWidth) {
  const std::string whole = text.Whole(), shown = FitName(label.font(), text, maxWidth);
  label.setText(QString::fromStdString(shown));
  label.setToolTip(shown == whole ? QString() : QString::fromStdString(whole));
}
