#include "display/html_view.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <initializer_list>

#include "core/messages.h"
#include "core/platform.h"
#include "database/web_pages/html_text.h"
#include "display/command_slot.h"

THtmlView::THtmlView(QWidget* parent) : QTextBrowser(parent) {
  // The view never follows a link itself; a click hands it to the user's own program.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, Guarded([](const QUrl& url) {
    // Only a web or mail address opens, read as the web library reads it: a page from elsewhere
    // must not start local files or programs.
    OpenWebAddress(url.toString(QUrl::FullyEncoded).toStdString());
  }));
}

namespace {

// The lengths a page may give, in pixels: more than any page of notes or results uses, and little
// enough that a page of as many characters, blocks and pictures as the view is given stays well
// below the height whose layout never ends (about 8 million pixels, which the layout takes for the
// end of a page that it breaks again and again).
constexpr qreal MostSpace = 50;         // a margin, padding, border, spacing or first-line indent
constexpr qreal MostLineHeight = 100;   // a line's own height
constexpr qreal MostLinePercent = 200;  // a line's height against its font's
constexpr qreal MostFontPixels = 48;
constexpr qreal MostWidth = 2000;  // of a table, a column or a picture
constexpr qreal MostHeight = 1000;
constexpr int MostIndent = 10;  // steps of a block's or a list's indent


QTextLength ClampedLength(const QTextLength& length, qreal most) {
  if (length.type() == QTextLength::PercentageLength)
    return QTextLength(QTextLength::PercentageLength, std::clamp(length.rawValue(), qreal(0), qreal(100)));
  if (length.type() == QTextLength::FixedLength)
    return QTextLength(QTextLength::FixedLength, std::clamp(length.rawValue(), qreal(0), most));
  return length;
}

// Each property of the format among names that holds a number past most, or below least (by
// default as far below nought), brought within them; true when one was.
bool ClampProperties(QTextFormat& format, std::initializer_list<int> names, qreal most, qreal least = qQNaN()) {
  if (qIsNaN(least)) least = -most;
  bool changed = false;
  for (const int name : names) {
    if (!format.hasProperty(name)) continue;
    // kept as the parser gave it: a font's pixels are a whole number
    const QVariant value = format.property(name);
    const qreal number = value.toDouble(), within = std::clamp(number, least, most);
    if (within == number) continue;
    format.setProperty(name, value.typeId() == QMetaType::Int ? QVariant(int(within)) : QVariant(within));
    changed = true;
  }
  return changed;
}

bool ClampLengthProperty(QTextFormat& format, int name, qreal most) {
  if (!format.hasProperty(name)) return false;
  const QTextLength length = format.lengthProperty(name), within = ClampedLength(length, most);
  if (within == length) return false;
  format.setProperty(name, within);
  return true;
}

bool ClampBlockFormat(QTextBlockFormat& format) {
  bool changed = ClampProperties(format,
                                 {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin, QTextFormat::BlockLeftMargin,
                                  QTextFormat::BlockRightMargin, QTextFormat::TextIndent},
                                 MostSpace);
  if (format.indent() > MostIndent) {
    format.setIndent(MostIndent);
    changed = true;
  }
  const qreal most = format.lineHeightType() == QTextBlockFormat::ProportionalHeight ? MostLinePercent
                     : format.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? MostSpace
                                                                                        : MostLineHeight;
  const qreal least = format.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? -most : 0;
  return ClampProperties(format, {QTextFormat::LineHeight}, most, least) || changed;
}

bool ClampCharFormat(QTextCharFormat& format) {
  bool changed = ClampProperties(format, {QTextFormat::FontPixelSize}, MostFontPixels);
  // 72 points to the inch, 96 pixels
  changed = ClampProperties(format, {QTextFormat::FontPointSize}, MostFontPixels * 72 / 96) || changed;
  changed = ClampProperties(format, {QTextFormat::FontWordSpacing}, MostSpace) || changed;
  changed = ClampProperties(format, {QTextFormat::FontLetterSpacing},
                            format.fontLetterSpacingType() == QFont::PercentageSpacing ? MostLinePercent : MostSpace) ||
            changed;
  changed = ClampProperties(format, {QTextFormat::ImageWidth}, MostWidth, 0) || changed;
  changed = ClampProperties(format, {QTextFormat::ImageHeight}, MostHeight, 0) || changed;
  return ClampProperties(format,
                         {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                          QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                          QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                          QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder},
                         MostSpace, 0) ||
         changed;
}

bool ClampFrameFormat(QTextFrameFormat& format) {
  bool changed = ClampProperties(format,
                                 {QTextFormat::FrameMargin, QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin,
                                  QTextFormat::FrameLeftMargin, QTextFormat::FrameRightMargin},
                                 MostSpace);
  // none of these below nought
  changed = ClampProperties(format,
                            {QTextFormat::FrameBorder, QTextFormat::FramePadding, QTextFormat::TableCellSpacing,
                             QTextFormat::TableCellPadding},
                            MostSpace, 0) ||
            changed;
  changed = ClampLengthProperty(format, QTextFormat::FrameWidth, MostWidth) || changed;
  changed = ClampLengthProperty(format, QTextFormat::FrameHeight, MostHeight) || changed;
  if (format.hasProperty(QTextFormat::TableColumnWidthConstraints)) {
    QList<QTextLength> columns = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
    bool within = true;
    for (QTextLength& column : columns) {
      const QTextLength clamped = ClampedLength(column, MostWidth);
      within = within && clamped == column;
      column = clamped;
    }
    if (!within) {
      format.setProperty(QTextFormat::TableColumnWidthConstraints, columns);
      changed = true;
    }
  }
  return changed;
}

// Every frame, table and cell of the document, and what is in them, within the lengths above.
void ClampFrames(QTextFrame* frame) {
  QTextFrameFormat format = frame->frameFormat();
  if (ClampFrameFormat(format)) frame->setFrameFormat(format);
  if (auto* table = qobject_cast<QTextTable*>(frame)) {
    for (int row = 0; row < table->rows(); ++row)
      for (int column = 0; column < table->columns(); ++column) {
        QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() != row || cell.column() != column) continue;  // spanned from another
        QTextCharFormat cellFormat = cell.format();
        if (ClampCharFormat(cellFormat)) cell.setFormat(cellFormat);
      }
  }
  for (QTextFrame* child : frame->childFrames()) ClampFrames(child);
}

// The page within the lengths above: its blocks, their text, its lists, frames, tables and cells.
void ClampLengths(QTextDocument& document) {
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat blockFormat = block.blockFormat();
    if (ClampBlockFormat(blockFormat)) {
      cursor.setPosition(block.position());
      cursor.setBlockFormat(blockFormat);
    }
    if (QTextList* list = block.textList()) {
      QTextListFormat listFormat = list->format();
      if (listFormat.indent() > MostIndent) {
        listFormat.setIndent(MostIndent);
        list->setFormat(listFormat);
      }
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextCharFormat charFormat = fragment.charFormat();
      if (!ClampCharFormat(charFormat)) continue;
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(charFormat);
    }
  }
  ClampFrames(document.rootFrame());
}

}  // namespace

void THtmlView::ShowHtml(const std::string& html) {
  // Far deeper and longer than any page of notes or results nests or lists; the view's own parser
  // takes time that grows with the square of both (a minute for 64 KB of unclosed tags, five
  // seconds for 64 KB of list items), and its line breaking with the square of a run it cannot
  // break (a minute for a word of a megabyte); within these bounds only linearly. The characters,
  // blocks (a table's cells among them, as many as its spans make) and pictures it is given keep it
  // within a second and some megabytes: a page of notes or results holds far fewer, and no results
  // table spans a hundred columns or rows. Each table within a table doubles the layout of what it
  // holds: a page lays tables out within three others at most.
  const std::string cutNote =
      "<p><i>" + Msg("s_viewcut", "The rest is not shown: it is too long for this view.") + "</i></p>";
  const std::string bounded = HtmlWithinBounds(html, {.Depth = 100,
                                                      .ListItems = 1000,
                                                      .ColumnSpan = 100,
                                                      .RowSpan = 100,
                                                      .Tables = 4,
                                                      .Run = 64,
                                                      .Characters = 128 * 1024,
                                                      .Blocks = 4096,
                                                      .Pictures = 256,
                                                      .CutNote = cutNote});
  // Laid out only once its lengths are bounded: without a page size the document is not laid out.
  document()->setPageSize(QSizeF(0, 0));
  setHtml(QString::fromUtf8(bounded.data(), qsizetype(bounded.size())));
  ClampLengths(*document());
  setLineWrapColumnOrWidth(lineWrapColumnOrWidth());  // the view's width again, and its layout
}

QVariant THtmlView::loadResource(int type, const QUrl&) {
  // A picture the document cannot use makes it read the named file itself: it gets one that shows
  // nothing. Anything else gets an empty answer, not a missing one, for the same reason.
  if (type == QTextDocument::ImageResource) {
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    return nothing;
  }
  return QVariant(QByteArray());
}
