// HTML from files and pages shown as it stands: nothing it names is fetched, no script shows, a
// link opens outside only when clicked; the commentary page as the notes window shows it.
#include "display/html_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/commentary_html.h"
#include "core/platform.h"
#include "core/seats.h"
#include "database/temp_folder.h"
#include "display/commentary_view.h"
#include "local_http_server.h"

namespace {

int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++n;
    }
  return n;
}

void Settle(int ms = 300) {
  QCoreApplication::processEvents();
  QTest::qWait(ms);
}

// The first stretch of text whose format satisfies the test, with its format.
struct Fragment {
  QString Text;
  QTextCharFormat Format;
  int Position = -1;
};
template <class Test>
Fragment FindFragment(QTextDocument* document, Test test) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.isValid() && test(f)) return {f.text(), f.charFormat(), f.position()};
    }
  return {};
}

// Where a text of the view is on its viewport.
QPoint PointOf(QTextBrowser& view, int position) {
  QTextCursor cursor(view.document());
  cursor.setPosition(position + 1);
  const QRect caret = view.cursorRect(cursor);
  return {caret.left(), caret.center().y()};
}

TEST(HtmlView, NamesNothingFetchedAndRunsNoScript) {
  LocalHttpServer server({{"/pic.png", {200, "not a picture"}}, {"/style.css", {200, "body {background: red}"}}});
  TempFolder folder;
  QImage red(60, 60, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(folder.File("red.png"))));
  std::ofstream(folder.File("red.css")) << "body {background-color: red} p {color: red}";
  const std::string local = "file://" + folder.File("");
  const std::string page =
      "<html><head><link rel=\"stylesheet\" href=\"" + server.Url("/style.css") + "\">"
      "<link rel=\"stylesheet\" href=\"" + local + "red.css\"><script>document.write('SCRIPT-TEXT')</script></head>"
      "<body background=\"" + local + "red.png\"><p>Before<img src=\"" + server.Url("/pic.png") + "\">"
      "<img src=\"" + local + "red.png\" width=60 height=60>"
      "<span style=\"background-image: url(" + local + "red.png)\">After</span></p>"
      "<script type=\"text/javascript\">alert('SCRIPT-TEXT')</script></body></html>";

  TCommentaryView view;
  view.resize(300, 200);
  view.show();
  view.ShowHtml(page);
  Settle();
  const QImage shot = view.grab().toImage();
  shot.save(QCoreApplication::applicationDirPath() + "/html_view_hostile.png");

  EXPECT_FALSE(view.toPlainText().contains("SCRIPT-TEXT")) << view.toPlainText().toStdString();
  EXPECT_TRUE(view.toPlainText().contains("Before"));
  EXPECT_TRUE(server.Requests().empty()) << server.Requests()[0];
  EXPECT_EQ(RedPixels(shot), 0) << "a local picture or style sheet was loaded";
}

// Counts every opening of the files of a folder, by whatever means: the kernel tells.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS);
  }
  ~OpenWatch() { if (fd_ >= 0) close(fd_); }
  bool Ready() const { return fd_ >= 0; }
  // The names opened or read since the last call.
  std::vector<std::string> Opened() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        names.push_back(event->len ? event->name : "");
        at += sizeof(inotify_event) + event->len;
      }
    return names;
  }

 private:
  int fd_;
};

// A picture named by a page is never read from the disk, however its name is written.
TEST(HtmlView, APictureOnTheDiskStaysUnread) {
  TempFolder folder;
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(folder.File("sentinel.png"))));
  OpenWatch watch(folder.Path().string());
  ASSERT_TRUE(watch.Ready());
  const QString workingFolder = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(folder.Path().string()));  // for the relative name
  struct Case {
    const char* name;
    std::string src;
  };
  for (const Case& c : {Case{"plain path", folder.File("sentinel.png")}, Case{"relative", "sentinel.png"},
                        Case{"file address", "file://" + folder.File("sentinel.png")}}) {
    SCOPED_TRACE(c.name);
    TCommentaryView view;
    view.resize(300, 200);
    view.show();
    for (const std::string& size : {std::string(), std::string(" width=40 height=40")})
      view.ShowHtml("<p>Before<img src=\"" + c.src + "\"" + size + ">After</p>");
    Settle(50);
    const QImage shot = view.grab().toImage();
    EXPECT_TRUE(view.toPlainText().contains("Before"));
    EXPECT_EQ(watch.Opened(), std::vector<std::string>{});
    EXPECT_EQ(RedPixels(shot), 0);
  }
  QDir::setCurrent(workingFolder);
}

TEST(HtmlView, ALinkOpensOutsideOnlyOnAClick) {
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  TCommentaryView view;
  view.resize(400, 200);
  view.show();
  view.ShowHtml("<p><a href=\"https://example.org/board?id=1\">web link</a> and "
                "<a href=\"file:///bin/sh\">local link</a> and <a href=\"notes.html\">near link</a> and "
                "<a href=\"https:/example.org/two\">one slash</a></p>");
  Settle(50);
  auto linkTo = [&](const QString& href) {
    const Fragment f = FindFragment(view.document(), [&](const QTextFragment& f) {
      return f.charFormat().anchorHref() == href;
    });
    return PointOf(view, f.Position);
  };
  const QPoint web = linkTo("https://example.org/board?id=1");

  QTest::mouseMove(view.viewport(), web);
  Settle(50);
  EXPECT_TRUE(opened.empty()) << "hovering opens nothing";

  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, web);
  Settle(50);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/board?id=1"});
  EXPECT_TRUE(view.toPlainText().contains("web link")) << "the view stays on its page";

  opened.clear();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, linkTo("file:///bin/sh"));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, linkTo("notes.html"));
  Settle(50);
  EXPECT_TRUE(opened.empty()) << "only web and mail addresses open outside";

  // Handed on as the web library reads it, not taken for a local name for want of "//".
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, linkTo("https:/example.org/two"));
  Settle(50);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/two"});
  SetDocumentOpener(nullptr);
}

// Pages whose elements nest deep or whose lists are long, which the view's own parser reads in time
// that grows with the square of the depth or of the items (64 KB of them took from 5 s to a minute,
// 256 KB minutes): shown at once, every word of them.
TEST(HtmlView, APageOfDeepNestingShowsEveryWord) {
  const auto repeated = [](const std::string& piece, size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
  };
  const struct {
    const char* name;
    std::string html;
  } pages[] = {
      {"never closed", repeated("<b>w", 1 << 18)},
      {"closed at the end", repeated("<table><tr><td>w", 1 << 17) + repeated("</td></tr></table>", 1 << 17)},
      {"lists in lists", repeated("<ul><li>w", 1 << 18)},
      {"a list of many items", "<ol>" + repeated("<li>w</li>", 20000) + "</ol>"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    THtmlView view;
    view.ShowHtml(page.html);
    const size_t words = size_t(std::count(page.html.begin(), page.html.end(), 'w'));
    EXPECT_EQ(size_t(view.toPlainText().count('w')), words);
  }
}

// Pages of a megabyte whose runs the view's line breaking cannot break, or that hold more characters
// or lines than a view holds in a second and some tens of megabytes: shown from their start, long
// runs broken, cut where they pass the bounds, and the cut said at the end.
TEST(HtmlView, APageTooLongIsCutWithANote) {
  const auto repeated = [](const std::string& piece, size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
  };
  const QString cut = "The rest is not shown: it is too long for this view.";
  const struct {
    const char* name;
    std::string html;
    QString start;
  } pages[] = {
      {"a word in a cell", "<table><tr><td>" + std::string(1 << 20, 'x') + "</td></tr></table>", "xxxx"},
      {"\"&amp\" without \";\", an old name read as \"&\"", repeated("&amp", 1 << 20), "&&&&"},
      {"\"&#\"", repeated("&#", 1 << 20), "&#&#"},
      {"line breaks", "a" + repeated("<br>", 1 << 20), "a\u2028\u2028"},
      {"rows", "<table>" + repeated("<tr><td>Ann</td></tr>", 1 << 20), "Ann"},
      {"non-breaking blanks", "<p>" + repeated("&nbsp;", 1 << 20), "\u00A0\u00A0"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    THtmlView view;
    view.resize(534, 120);
    view.ShowHtml(page.html);
    const QString start = view.document()->toRawText().left(40), text = view.toPlainText();
    EXPECT_TRUE(start.contains(page.start)) << start.toStdString();
    EXPECT_TRUE(text.endsWith(cut)) << text.right(60).toStdString();
    EXPECT_LE(view.document()->characterCount(), 140 * 1024);
    EXPECT_LE(view.document()->blockCount(), 5000);
  }
  // A page within the bounds is whole, without the note.
  THtmlView view;
  const std::string paragraph = "<p>A long word: " + std::string(1000, 'y') + "</p>";
  const std::string whole = repeated(paragraph, 1 << 16);
  view.ShowHtml(whole);
  EXPECT_FALSE(view.toPlainText().contains(cut));
  EXPECT_EQ(size_t(view.toPlainText().count('y')), 1000 * (whole.size() / paragraph.size()));
}

// The cells of every table of the document, each as many as its rows times its columns.
size_t TableCells(QTextDocument* document) {
  size_t cells = 0;
  std::vector<QTextFrame*> frames = {document->rootFrame()};
  while (!frames.empty()) {
    QTextFrame* frame = frames.back();
    frames.pop_back();
    if (auto* table = qobject_cast<QTextTable*>(frame)) cells += size_t(table->rows()) * size_t(table->columns());
    for (QTextFrame* child : frame->childFrames()) frames.push_back(child);
  }
  return cells;
}

// Tables whose few tags span thousands of columns or rows: the view is handed no more cells than
// its bound of blocks, and a results table of the usual size whole, its spans as written.
TEST(HtmlView, ATableIsHandedNoMoreCellsThanItsBound) {
  const auto rows = [](int count, const std::string& row) {
    std::string text;
    for (int n = 0; n < count; ++n) text += row;
    return text;
  };
  const std::string title = "<table><tr><td colspan=\"9999\">Results</td></tr>" +
                            rows(200, "<tr><td>Ann</td><td>420</td></tr>") + "</table>";
  const struct {
    const char* name;
    std::string html;
  } pages[] = {
      {"a title row over 200 rows", title},
      {"200 rows of cells that span 2000 columns and rows",
       "<table>" + rows(200, "<tr><td colspan=\"2000\" rowspan=\"2000\">x</td></tr>") + "</table>"},
      {"a lone cell of 100,000 columns", "<table><tr><td colspan=\"100000\">x</td></tr></table>"},
      {"a commentary of such tables", rows(50, title)},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    THtmlView view;
    view.ShowHtml(page.html);
    EXPECT_GT(TableCells(view.document()), 0u);
    EXPECT_LE(TableCells(view.document()), 4096u);
  }
  // A traveller of 300 rows of 12 columns under a title that spans them all.
  const std::string traveller = "<table><tr><th colspan=\"12\">Board 1</th></tr>" +
                                rows(300, "<tr>" + rows(12, "<td>7</td>") + "</tr>") + "</table>";
  THtmlView view;
  view.ShowHtml(traveller);
  ASSERT_EQ(view.document()->rootFrame()->childFrames().size(), 1);
  const auto* table = qobject_cast<QTextTable*>(view.document()->rootFrame()->childFrames()[0]);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 301);
  EXPECT_EQ(table->columns(), 12);
  EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 12);
  EXPECT_EQ(view.toPlainText().count('7'), 300 * 12);
}

TEST(HtmlView, CommentaryPageAsTheNotesWindowShowsIt) {
  ApplyLanguageWords();
  const std::string commentary =
      "% Vortanix commentary\r\n"
      "^aNorth^dSouth<br>\r\n"
      "^aWest^dEast<br>\r\n"
      "Lead: the \\S5 \\H\\K, then \\S2.<br>\r\n"
      "Contract 3\\NT by South.<br>\r\n"
      "Partner held !SAKQ and !H32.<br>\r\n"
      "Fran&ccedilois Lef&egrave;vre, Caf&eacute O&#146;Brien &#150; well played.<br>\r\n"
      "end";
  std::string notice;
  const TCommentaryPage page = NotesToHtml({commentary, "", "/tmp/club.sql", true, "Club Pairs"}, notice);
  TCommentaryView view;
  view.resize(420, 200);
  view.show();
  view.ShowPage(page);
  Settle(50);
  const QImage shot = view.grab().toImage();
  ASSERT_TRUE(shot.save(QCoreApplication::applicationDirPath() + "/commentary_view.png"));

  const QString text = view.toPlainText();
  EXPECT_TRUE(text.contains(QString::fromUtf8("the \u26605 \u2665\\K, then \\S2."))) << text.toStdString();
  // Character references as a browser reads them: old names without ";", the Windows numbers.
  EXPECT_TRUE(text.contains(QString::fromUtf8("Fran\u00E7ois Lef\u00E8vre, Caf\u00E9 O\u2019" "Brien \u2013 well played.")))
      << text.toStdString();
  EXPECT_FALSE(text.contains("% Vortanix")) << "the first line is not shown";
  EXPECT_FALSE(text.contains("end"));

  auto formatOf = [&](const QString& what) {
    return FindFragment(view.document(), [&](const QTextFragment& f) { return f.text() == what; }).Format;
  };
  EXPECT_EQ(formatOf(QString::fromUtf8("\u2665")).foreground().color(), QColor(Qt::red));
  EXPECT_EQ(formatOf(QString::fromUtf8("\u2660")).foreground().color(), QColor(Qt::black));
  EXPECT_EQ(formatOf("NT").verticalAlignment(), QTextCharFormat::AlignSuperScript);
  EXPECT_EQ(formatOf("NT").foreground().color(), QColor("navy"));
  EXPECT_EQ(shot.pixelColor(shot.width() - 20, shot.height() - 10), QColor("lightgray")) << "the page's background";

  // The LIN columns stand one above the other: the padding is not folded away.
  auto xOf = [&](const QString& word) {
    const QString all = view.toPlainText();
    return PointOf(view, int(all.indexOf(word)) - 1).x();
  };
  EXPECT_EQ(xOf("South"), xOf("East"));
  EXPECT_EQ(xOf("North"), xOf("West"));
  EXPECT_GT(xOf("South"), xOf("North") + 40);

  view.ShowPage({});
  EXPECT_TRUE(view.toPlainText().isEmpty()) << "a deal without a commentary of its own";
}

}  // namespace
