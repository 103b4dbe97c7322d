/*
 * Checks the settings store from its text form to its typed values: how lines and sections are
 * parsed, what each typed read accepts, the exact text each write produces, and when a save
 * touches the disk. Most tests either load a short text through the fixture's Store or start with
 * an empty, unnamed store, then compare the raw section lines. Modified links the parts together:
 * changes set it, a successful save clears it, and SaveFile does nothing while it is false.
 * Section and key names are matched without regard to case throughout.
 */
#include "display/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/file_names.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "temp_home.h"
#include "unwritable.h"

namespace {

using Lines = std::vector<std::string>;

class SettingsStore : public ::testing::Test {
 protected:
  // File names without a folder are looked up here, so the tests stay inside the temporary home.
  void SetUp() override { ProgramDir = home.Path() + "/"; }
  // A store read from a file holding text.
  std::unique_ptr<TBiggerINIFile> Store(const std::string& text, bool sorted = false) {
    // Each call overwrites the same s.ini. A second store in one test replaces the first one's
    // file, but not the lines the first has already loaded.
    return std::make_unique<TBiggerINIFile>(home.Write("s.ini", text), sorted);
  }
  // Gives the lines as they are stored, including those that have no "=".
  Lines Section(TBigIniFile& ini, const std::string& name) {
    Lines lines;
    ini.ReadSectionValues(name, lines);
    return lines;
  }
  TempHome home;
};

}  // namespace

TEST_F(SettingsStore, ReadingSectionsAndLines) {
  // The text mixes CRLF, LF and a lone CR, each of which ends a line. The line ahead of the first
  // header belongs to no section and is dropped, and "[]" opens a section with an empty name.
  auto ini = Store("before=dropped\r\n[A]\r\nk=v\n\n bare line\r [B] \n[]\nx=1\n[B]\ny = 2 \n");
  Lines names;
  ini->ReadSections(names);
  EXPECT_EQ(names, (Lines{"A", "", "B"}));
  // A header with blanks around it is an ordinary line; empty lines vanish.
  EXPECT_EQ(Section(*ini, "a"), (Lines{"k=v", " bare line", " [B] "}));
  EXPECT_EQ(ini->ReadString("", "x", "?"), "1");
  // The blank before "=" belongs to the key, so "y " is found and "y" is not.
  EXPECT_EQ(ini->ReadString("b", "y ", "?"), " 2 ");  // values are taken exactly as written
  EXPECT_EQ(ini->ReadString("B", "y", "?"), "?");
  EXPECT_EQ(ini->ReadString("A", " bare line", "?"), "?");  // a line without "=" is never a key
  Lines keys;
  ini->ReadSection("A", keys);
  EXPECT_EQ(keys, Lines{"k"});
  EXPECT_TRUE(ini->ValueExists("A", "K"));
  EXPECT_FALSE(ini->ValueExists("A", " bare line"));
  EXPECT_TRUE(ini->SectionExists("b"));
  EXPECT_FALSE(ini->Modified);
}

TEST_F(SettingsStore, ByteOrderMarkAndUtf8Values) {
  // If the byte order mark stayed in the text, the first line would not start with "[" and the
  // section would be lost.
  auto ini = Store("\xEF\xBB\xBF[Names]\nNorth=Høyland ♠\n");
  EXPECT_EQ(ini->ReadString("Names", "North", ""), "Høyland ♠");
}

TEST_F(SettingsStore, MissingFileGivesDefaultsAndTheFirstSaveWritesIt) {
  TBiggerINIFile ini(home.Path("new.ini"), false);
  EXPECT_EQ(ini.ReadInteger("S", "n", 7), 7);
  EXPECT_TRUE(ini.ReadBool("S", "b", true));
  EXPECT_FALSE(ini.SectionExists("S"));  // reads create nothing
  ini.WriteInteger("S", "n", 3);
  // With an empty value this writes the bare key, without "=".
  ini.WriteStringOrKey("S", "bare", "");
  ini.SaveFile(false);
  // Saved text uses CRLF and puts an empty line after each section.
  EXPECT_EQ(TempHome::Read(home.Path("new.ini")), "[S]\r\nn=3\r\nbare\r\n\r\n");
  EXPECT_FALSE(ini.Modified);
  for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
    EXPECT_FALSE(IsScratchFileName(entry.path().string())) << entry.path() << " left";
}

TEST_F(SettingsStore, TypedReads) {
  // One section holds good and bad texts for each type; the defaults used below are values that no
  // good text gives, so a fallback is easy to recognise.
  auto ini = Store(
      "[V]\nb1=TRUE\nb2=true\nb3=1\nb4=yes\nb5=0\nb6=\n"
      "i1=0x1A\ni2=$1A\ni3= -26\ni4=abc\ni5=\ni6=2147483648\ni7=$FFFFFFFF\ni8=26 \n"
      "f1=1.5\nf2=1e3\nf3=1,5\nf4=x\n"
      "r1=1,2,3,4\nr2=1,x,3,4\nr3=1,2,3\nr4= 5 , 6 , 7 , 8\n"
      "d1=2024-03-14\nd2=2024-02-30\nd3=14.03.2024\n"
      "t1=2024-03-14 10:20:30\nt2=2024.03.14 10:20:30\nt3=2024-03-14\nt4=2024-03-14 25:00:00\n"
      "h1=10:20:30\nh2=7:05\nh3=noon\n");
  for (const char* key : {"b1", "b2", "b3"}) EXPECT_TRUE(ini->ReadBool("V", key, false)) << key;
  // The default true is not returned here: a key that exists with any other text, even an empty
  // one, reads as false. The default is for missing keys.
  for (const char* key : {"b4", "b5", "b6"}) EXPECT_FALSE(ini->ReadBool("V", key, true)) << key;
  EXPECT_TRUE(ini->ReadBool("V", "missing", true));
  EXPECT_FALSE(ini->ReadBool("V", "missing", false));

  // i6 is one above the largest 32-bit integer and falls back to 99, while $FFFFFFFF is taken as a
  // bit pattern and gives -1. A leading blank is accepted, a trailing one is not.
  const std::pair<const char*, int> integers[] = {{"i1", 26}, {"i2", 26}, {"i3", -26}, {"i4", 99},
                                                  {"i5", 99}, {"i6", 99}, {"i7", -1},  {"i8", 99}};
  for (auto [key, expected] : integers) EXPECT_EQ(ini->ReadInteger("V", key, 99), expected) << key;

  EXPECT_EQ(ini->ReadFloat("V", "f1", 0), 1.5);
  EXPECT_EQ(ini->ReadFloat("V", "f2", 0), 1000);
  EXPECT_EQ(ini->ReadFloat("V", "f3", -1), -1);  // numbers in the file never use a decimal comma
  EXPECT_EQ(ini->ReadFloat("V", "f4", -1), -1);

  const TRect def{-1, -2, -3, -4};
  EXPECT_EQ(ini->ReadRect("V", "r1", def), (TRect{1, 2, 3, 4}));
  // An unreadable number becomes 10 in its own place and the others are kept, whereas a list with
  // too few numbers gives the whole default.
  EXPECT_EQ(ini->ReadRect("V", "r2", def), (TRect{1, 10, 3, 4}));
  EXPECT_EQ(ini->ReadRect("V", "r3", def), def);
  EXPECT_EQ(ini->ReadRect("V", "r4", def), (TRect{5, 6, 7, 8}));
  EXPECT_EQ(ini->ReadRect("V", "missing", def), def);

  EXPECT_EQ(ini->ReadDate("V", "d1", -1), EncodeDate(2024, 3, 14));
  // Well formed, but February has no 30th, so the default comes back.
  EXPECT_EQ(ini->ReadDate("V", "d2", -1), -1);
  EXPECT_EQ(ini->ReadDate("V", "d3", -1), -1);

  TDateTime when = EncodeDateTime({2024, 3, 14, 10, 20, 30});
  EXPECT_EQ(ini->ReadDateTime("V", "t1", -1), when);
  EXPECT_EQ(ini->ReadDateTime("V", "t2", -1), when);
  // A date without a time means midnight. The hour 25 in the next case makes the whole value
  // unreadable, not just its time.
  EXPECT_EQ(ini->ReadDateTime("V", "t3", -1), EncodeDate(2024, 3, 14));
  EXPECT_EQ(ini->ReadDateTime("V", "t4", -1), -1);

  // A time alone is a TDateTime on its day zero, 30 December 1899. Left-out seconds count as 0.
  EXPECT_EQ(ini->ReadTime("V", "h1", -1), EncodeDateTime({1899, 12, 30, 10, 20, 30}));
  EXPECT_EQ(ini->ReadTime("V", "h2", -1), EncodeDateTime({1899, 12, 30, 7, 5}));
  EXPECT_EQ(ini->ReadTime("V", "h3", -1), -1);
}

TEST_F(SettingsStore, TypedWritesAndTheirText) {
  // An empty name gives a store that starts without any content.
  TBiggerINIFile ini("", false);
  TDateTime when = EncodeDateTime({2024, 3, 4, 5, 6, 7});
  ini.WriteBool("W", "b", true);
  ini.WriteInteger("W", "i", -12);
  // The sum is slightly more than 0.3 in binary. The text is rounded to "0.3", which is why the
  // read below equals 0.3 exactly.
  ini.WriteFloat("W", "f1", 0.1 + 0.2);
  ini.WriteFloat("W", "f2", 1.5);
  ini.WriteDate("W", "d", when);
  ini.WriteDateTime("W", "t", when);
  ini.WriteTime("W", "h", when);
  ini.WriteRect("W", "r", {-1, 2, 300, 4000});
  ini.WriteString("W", "s", "");
  ini.WriteKey("W", "k");
  EXPECT_EQ(Section(ini, "W"), (Lines{"b=True", "i=-12", "f1=0.3", "f2=1.5", "d=2024-03-04", "t=2024-03-04 05:06:07",
                                      "h=05:06:07", "r=-1,2,300,4000", "s=", "k"}));
  EXPECT_EQ(ini.ReadDateTime("W", "t", 0), when);
  EXPECT_EQ(ini.ReadFloat("W", "f1", 0), 0.3);
  // A bare key line is never found, so writing it again appends another.
  ini.WriteKey("W", "k");
  EXPECT_EQ(Section(ini, "W").size(), 11u);
  EXPECT_EQ(ini.ReadString("W", "k", "default"), "default");
}

TEST_F(SettingsStore, ModifiedOnlyWhenSomethingChanged) {
  auto ini = Store("[S]\na=1\n");
  // Writing the value that is already there is no change, and neither is deleting something that
  // does not exist.
  ini->WriteInteger("S", "a", 1);
  EXPECT_FALSE(ini->Modified);
  ini->DeleteKey("S", "missing");
  ini->EraseSection("missing");
  EXPECT_FALSE(ini->Modified);
  ini->WriteInteger("s", "A", 2);
  EXPECT_TRUE(ini->Modified);
  // The key was found as "a", but the line takes the spelling of the latest write.
  EXPECT_EQ(Section(*ini, "S"), Lines{"A=2"});
}

TEST_F(SettingsStore, DuplicateKeysAndSections) {
  // Repeated keys within a section are both kept, and reads and writes use the first. A repeated
  // section is dropped whole on loading, so "third" is gone.
  auto ini = Store("[S]\nk=first\nk=second\n[s]\nk=third\n[T]\nx=1\n");
  EXPECT_FALSE(ini->Modified);  // a new store is unchanged, whatever its load dropped
  EXPECT_EQ(ini->ReadString("S", "k", ""), "first");
  ini->WriteString("S", "k", "changed");
  EXPECT_EQ(Section(*ini, "S"), (Lines{"k=changed", "k=second"}));
  ini->SaveFile(false);
  EXPECT_EQ(TempHome::Read(home.Path("s.ini")), "[S]\r\nk=changed\r\nk=second\r\n\r\n[T]\r\nx=1\r\n\r\n");

  // A handler that answers false keeps the later section instead.
  TBiggerINIFile other("", false);
  std::vector<std::string> asked;
  other.OnDuplicateSection = [&](const std::string& name, const TSectionLines& kept, const TSectionLines& later) {
    asked.push_back(name + ":" + kept[0].Text + ">" + later[0].Text);
    return false;
  };
  other.LoadFromStrings({"[A]", "v=1", "[a]", "v=2", "[A]", "v=3"});
  // The handler is asked once per repetition, against the section kept so far. After the first
  // answer the kept one is "a" with v=2, hence the second entry.
  EXPECT_EQ(asked, (std::vector<std::string>{"A:v=1>v=2", "a:v=2>v=3"}));
  EXPECT_EQ(other.ReadString("A", "v", ""), "3");
  // Loading more text adds to the sections present; a repeated name keeps the one present.
  TBiggerINIFile merged("", false);
  merged.WriteString("S", "v", "present");
  // Clears Modified, so the check below can only be seeing the effect of the load.
  merged.SaveFile(false);
  merged.LoadFromStrings({"[S]", "v=loaded", "[New]", "w=1"});
  EXPECT_TRUE(merged.Modified);  // the load dropped a section
  EXPECT_EQ(merged.ReadString("S", "v", ""), "present");
  EXPECT_EQ(merged.ReadString("New", "w", ""), "1");
}

TEST_F(SettingsStore, ParseOptions) {
  struct Case {
    // A pointer to the option's member, so that each case switches on exactly one option in a
    // fresh store.
    bool TBigIniFile::*flag;
    Lines expected;
  };
  const Lines text = {"; note", "a \t= \t1 ", "b='q'", "c=\"x\"", "d=\"y'", "bare", "=v"};
  // Quotes are removed only as a matching pair, so "y' keeps both of its marks. Trimming around
  // "=" leaves the blank at the end of the line, which is the job of TrimLineEnds. A line with an
  // empty key still counts as having an equals sign.
  const Case cases[] = {
      {&TBigIniFile::SkipCommentLines, {"a \t= \t1 ", "b='q'", "c=\"x\"", "d=\"y'", "bare", "=v"}},
      {&TBigIniFile::OnlyLinesWithEquals, {"a \t= \t1 ", "b='q'", "c=\"x\"", "d=\"y'", "=v"}},
      {&TBigIniFile::TrimAroundEquals, {"; note", "a=1 ", "b='q'", "c=\"x\"", "d=\"y'", "bare", "=v"}},
      {&TBigIniFile::StripValueQuotes, {"; note", "a \t= \t1 ", "b=q", "c=x", "d=\"y'", "bare", "=v"}},
      {&TBigIniFile::TrimLineEnds, {"; note", "a \t= \t1", "b='q'", "c=\"x\"", "d=\"y'", "bare", "=v"}},
  };
  for (const Case& c : cases) {
    TBiggerINIFile ini("", false);
    // Set before loading, because the options act while the lines are read in.
    ini.*c.flag = true;
    Lines lines = {"[S]"};
    lines.insert(lines.end(), text.begin(), text.end());
    ini.LoadFromStrings(lines);
    EXPECT_EQ(Section(ini, "S"), c.expected);
  }
}

TEST_F(SettingsStore, RenamingKeysAndSections) {
  auto ini = Store("[S]\nabc=1\nother=2\n");
  // Old and new name match when case is ignored, yet the key must be respelled in place and not
  // removed as its own duplicate.
  ini->RenameKey("S", "abc", "ABC");
  EXPECT_EQ(Section(*ini, "S"), (Lines{"ABC=1", "other=2"}));
  // The new name is taken, so the line that had it is dropped and the renamed key keeps its own
  // value, 1.
  ini->RenameKey("S", "ABC", "other");
  EXPECT_EQ(Section(*ini, "S"), Lines{"other=1"});
  ini->RenameSection("S", "T");
  EXPECT_EQ(ini->ReadString("T", "other", ""), "1");

  auto sorted = Store("[b]\nx=1\n[a]\ny=2\n", true);
  // In a sorted store a new section goes to its alphabetical place and not to the end.
  sorted->WriteString("c", "z", "3");
  sorted->WriteString("aa", "z", "3");
  Lines names;
  sorted->ReadSections(names);
  EXPECT_EQ(names, (Lines{"a", "aa", "b", "c"}));
  // A rename could break the sort order, so a sorted store refuses it with an exception.
  EXPECT_THROW(sorted->RenameSection("b", "d"), std::logic_error);
}

TEST_F(SettingsStore, SectionValuesAndErasing) {
  TBiggerINIFile ini("", false);
  // An empty list does not create a section.
  ini.WriteSectionValues("Seq", {});
  EXPECT_FALSE(ini.SectionExists("Seq"));
  ini.WriteSectionValues("Seq", {"1,0,1S", "0,1,2NT"});
  ini.SaveFile(false);
  ini.WriteSectionValues("Seq", {"1,0,1S", "0,1,2NT"});
  EXPECT_TRUE(ini.Modified);  // marked even when nothing differed
  // The new list replaces the old lines; it is not merged with them.
  ini.WriteSectionValues("Seq", {"x"});
  EXPECT_EQ(Section(ini, "Seq"), Lines{"x"});
  Lines kept = {"old"};
  // With this off, the lines are added after what the caller's list already holds.
  ini.ClearOnReadSectionValues = false;
  ini.ReadSectionValues("Seq", kept);
  EXPECT_EQ(kept, (Lines{"old", "x"}));
  ini.WriteString("Seq", "", "");  // an empty key erases the section
  EXPECT_FALSE(ini.SectionExists("Seq"));

  ini.WriteString("A", "a", "1");
  ini.WriteString("B", "b", "2");
  // The index of the last section, so 1 stands for two sections.
  EXPECT_EQ(ini.LastIndex, 1);
  ini.EraseSection("B");
  EXPECT_EQ(ini.LastIndex, 0);
  Lines out = {"kept"};
  // A section without lines is left out of the saved text, and the text is added after what the
  // caller's list already holds.
  ini.Sections.Add("Empty");
  ini.SaveToStrings(out);
  EXPECT_EQ(out, (Lines{"kept", "[A]", "a=1", ""}));
}

TEST_F(SettingsStore, Colours) {
  TBiggerINIFile ini("", false);
  // Colours with a known name are written by name, others as $ and eight hex digits, so the high
  // byte of 0x02646464 survives the round trip.
  const std::pair<TColor, const char*> written[] = {
      {0x0000FF, "clRed"}, {0xC0C0C0, "clSilver"}, {0x80000005, "clWindow"}, {0x20000000, "clDefault"},
      {0x123456, "$00123456"}, {0x02646464, "$02646464"}};
  for (auto [color, text] : written) {
    ini.WriteColor("C", "c", color);
    EXPECT_EQ(ini.ReadString("C", "c", ""), text);
    EXPECT_EQ(ini.ReadColor("C", "c", 1), color);
  }
  // Names are read in any case, and clLtGray is read as the same colour that is written as
  // clSilver. Plain decimal and both hex prefixes work too.
  const std::pair<const char*, TColor> read[] = {
      {"CLGREEN", 0x008000}, {"clLtGray", 0xC0C0C0}, {"255", 255}, {"$FF", 255}, {"0xFF", 255}};
  for (auto [text, color] : read) {
    ini.WriteString("C", "c", text);
    EXPECT_EQ(ini.ReadColor("C", "c", 1), color) << text;
  }
  EXPECT_EQ(ini.ReadColor("C", "missing", 0x00ABCDEF), 0x00ABCDEFu);
  ini.WriteString("C", "c", "greenish");
  // The default covers a missing key only; text that is no colour throws.
  EXPECT_THROW(ini.ReadColor("C", "c", 1), ConvertError);
}

TEST_F(SettingsStore, Fonts) {
  TBiggerINIFile ini("", false);
  TFontRecord font{"Courier New", 10, {true, false, true, false}, 0x0000FF, 0, 2};
  ini.WriteFont("F", "f", font);
  // The name is quoted because it contains a blank. Nine elements follow a fixed order: name,
  // size, four style flags, colour and two more numbers.
  EXPECT_EQ(ini.ReadString("F", "f", ""), "\"Courier New\",10,True,False,True,False,clRed,0,2");
  TFontRecord back;
  EXPECT_EQ(ini.ReadFont("F", "f", back), font);

  // A colour element that reads as nothing is black; other elements are not guessed.
  ini.WriteString("F", "f", "Tahoma,8,False,True,False,True,nocolour,1,1");
  EXPECT_EQ(ini.ReadFont("F", "f", back), (TFontRecord{"Tahoma", 8, {false, true, false, true}, 0, 1, 1}));
  ini.WriteString("F", "f", "Tahoma,8,False,False,False,False,FF0000,0,0");
  // Six hex digits without a prefix are accepted as a colour.
  EXPECT_EQ(ini.ReadFont("F", "f", back).Color, 0xFF0000u);

  // One element short: the read throws and does not fill in the rest.
  ini.WriteString("F", "f", "Tahoma,8,False,False,False,False,clRed,0");
  EXPECT_THROW(ini.ReadFont("F", "f", back), RangeError);
  // There are enough elements here, but 300 is out of range for its place.
  ini.WriteString("F", "f", "Tahoma,8,False,False,False,False,clRed,300,0");
  EXPECT_THROW(ini.ReadFont("F", "f", back), RangeError);

  TCommaSeparatedInfo info;
  // Setting an element past the end fills the gap with empty ones, so the list grows from none to
  // four.
  info.SetElement(3, "x");
  EXPECT_EQ(info.Elements, (Lines{"", "", "", "x"}));
  // An element that is not a number gives -1, but asking for one past the end throws.
  EXPECT_EQ(info.IntElement(3), -1);
  EXPECT_THROW(info.Element(4), RangeError);
}

TEST_F(SettingsStore, BinaryValues) {
  TBiggerINIFile ini("", false);
  const uint8_t bytes[] = {0x00, 0xAB, 0xFF};
  ini.WriteBinary("B", "b", bytes, 3);
  ini.WriteBinary("B", "empty", bytes, 0);
  EXPECT_EQ(Section(ini, "B"), (Lines{"b=00ABFF", "empty="}));
  uint8_t buffer[4] = {9, 9, 9, 9};
  // The last argument limits the copy: two of the three stored bytes are written, and the next
  // place in the buffer keeps its 9.
  EXPECT_EQ(ini.ReadBinary("B", "b", buffer, 2), 2);
  EXPECT_EQ(buffer[1], 0xAB);
  EXPECT_EQ(buffer[2], 9);
  // Read in pairs, this is 1G, z0, FF and a lone 5. A pair with a wrong digit gives 0 and the lone
  // digit is ignored, so three bytes come out.
  ini.WriteString("B", "b", "1Gz0FF5");
  EXPECT_EQ(ini.ReadBinary("B", "b", buffer, 4), 3);
  EXPECT_EQ(std::vector<int>(buffer, buffer + 3), (std::vector<int>{0, 0, 0xFF}));
}

TEST_F(SettingsStore, NumberedLists) {
  auto ini = Store("[L]\nCount=3\nkeep=1\n1=a\n2=b\n3=c\n");
  ini->WriteNumberedList("L", {"a", "b", "c"});
  EXPECT_FALSE(ini->Modified);  // the same list again changes nothing
  EXPECT_EQ(Section(*ini, "L"), (Lines{"Count=3", "keep=1", "1=a", "2=b", "3=c"}));
  ini->WriteNumberedList("L", {"x", ""});
  EXPECT_TRUE(ini->Modified);
  // The shorter list removes item 3, an empty item is written as a bare number, and the unrelated
  // key stays.
  EXPECT_EQ(Section(*ini, "L"), (Lines{"Count=2", "keep=1", "1=x", "2"}));
  // A wild count from a damaged file costs nothing.
  auto wild = Store("[L]\nCount=2000000000\n7=x\n");
  // Old items must be found by their lines and not by counting up to Count, which would run two
  // billion times here. The stale item 7 goes as well.
  wild->WriteNumberedList("L", {"y"});
  EXPECT_EQ(Section(*wild, "L"), (Lines{"Count=1", "1=y"}));
}

TEST_F(SettingsStore, SaveFileWritesOnlyChangesAndNeverHalfAFile) {
  std::string path = home.Write("s.ini", "[S]\na=1\n\n\n");
  TBiggerINIFile ini(path, false);
  // An hour back, so that any rewrite would show in the file's time.
  auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(path, past);
  ini.SaveFile(false);
  EXPECT_EQ(std::filesystem::last_write_time(path), past);
  // The LF line ends and surplus empty lines are still there, which shows that an unchanged store
  // does not even tidy its file.
  EXPECT_EQ(TempHome::Read(path), "[S]\na=1\n\n\n");

  ini.WriteString("S", "b", " ");
  // Same key as the line before, so its value and spelling replace the blank one.
  ini.WriteString("S", "B", "2");
  ini.Sections.SectionLines(0).push_back({" "});  // a line of one blank is not written
  ini.WriteString("R", "z", "1");
  ini.WriteString("R", "Y", "2");
  // True sorts the lines within each section, ignoring case: a comes before B, and Y before z. The
  // sections keep their order, S before R.
  ini.SaveFile(true);
  EXPECT_EQ(TempHome::Read(path), "[S]\r\na=1\r\nB=2\r\n\r\n[R]\r\nY=2\r\nz=1\r\n\r\n");

  // A failed write leaves the old file whole and the store marked changed.
  std::string before = TempHome::Read(path);
  ini.WriteString("S", "c", "3");
  {
    // The lock covers the save alone; the checks after this block read the file once the lock
    // object is gone.
    const TUnwritable locked(home.Path(), {ExtractFileDir(path)});  // no scratch file can be made
    EXPECT_THROW(ini.SaveFile(false), InOutError);
  }
  // Still marked as changed, so a later SaveFile tries again and the new value is not lost.
  EXPECT_TRUE(ini.Modified);
  EXPECT_EQ(TempHome::Read(path), before);
}

TEST_F(SettingsStore, FileNameWithoutFolderLivesInTheProgramFolder) {
  home.Write("plain.ini", "[S]\na=1\n");
  TBiggerINIFile ini("plain.ini", false);
  // FullPath is built from the program folder, while FileName stays as it was given.
  EXPECT_EQ(ini.FullPath, home.Path("plain.ini"));
  EXPECT_EQ(ini.FileName, "plain.ini");
  EXPECT_EQ(ini.ReadString("S", "a", ""), "1");
  ini.WriteString("S", "a", "2");
  ini.SaveFile(false);
  EXPECT_EQ(TempHome::Read(home.Path("plain.ini")), "[S]\r\na=2\r\n\r\n");
}
