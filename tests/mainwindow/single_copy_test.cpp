#include "mainwindow/dialogs/single_copy.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <filesystem>

#include "main_window_fixture.h"

using ::testing::ElementsAre;

namespace {

const std::string kSecondCopy = "Another copy of Vortanix is running. This one is being terminated now.";

class SingleCopy : public MainWindowTest {
 protected:
  ~SingleCopy() override {
    for (auto& p : programs)
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(GenerousMs);
      }
    QLocalServer::removeServer(TUniqueInstance::ServerName());
  }
  // The program itself, started in the test's home.
  QProcess& StartProgram(const QStringList& arguments) {
    programs.push_back(std::make_unique<QProcess>());
    QProcess& p = *programs.back();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    std::string suppressions = (std::filesystem::path(__FILE__).parent_path() / "system_library_leaks.supp").string();
    environment.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions + ":print_suppressions=0"));
    p.setProcessEnvironment(environment);
    p.setProgram(VORTANIX_PROGRAM);
    p.setArguments(arguments);
    p.start();
    EXPECT_TRUE(p.waitForStarted(GenerousMs));
    return p;
  }
  static QString SocketFile() { return TUniqueInstance::ServerName(); }
  // True when a copy answers on the socket; the probe hands over no parameter.
  static bool Answers() {
    QLocalSocket probe;
    probe.connectToServer(SocketFile());
    return probe.waitForConnected(GenerousMs);
  }

  std::vector<std::unique_ptr<QProcess>> programs;
};

TEST_F(SingleCopy, ASecondCopyHandsOverItsFileWritesNothingAndEndsWithZero) {
  WriteSettings();
  const std::string settingsBefore = TempHome::Read(SettingsFile());
  const std::string pbn = home.Write("club.pbn", "[Board \"1\"]\n[Contract \"4S\"]\n[Declarer \"S\"]\n");
  TUniqueInstance first;
  ASSERT_TRUE(first.Claim({}));
  StartWindow();
  QObject::connect(&first, &TUniqueInstance::OtherInstance, window.get(), &TVortanix::UniqueInstance1OtherInstance);

  QProcess& second = StartProgram({QString::fromStdString(pbn)});
  EXPECT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

  EXPECT_TRUE(WaitFor([&] { return !messages.shown.empty(); }));
  EXPECT_THAT(messages.shown, ElementsAre(kSecondCopy));
  // Neither copy opened the file, and the settings are as they were.
  EXPECT_EQ(BridgeFile, nullptr);
  EXPECT_FALSE(std::filesystem::exists(home.Path("club.sql")));
  EXPECT_EQ(TempHome::Read(SettingsFile()), settingsBefore);
}

TEST_F(SingleCopy, TheSocketLiesInAFolderOnlyTheUserCanEnter) {
  QFileInfo folder(QFileInfo(TUniqueInstance::ServerName()).path());
  ASSERT_TRUE(folder.isDir());
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
}

TEST_F(SingleCopy, HandedOverParametersArriveWhole) {
  TUniqueInstance first;
  ASSERT_TRUE(first.Claim({}));
  std::vector<std::vector<std::string>> received;
  QObject::connect(&first, &TUniqueInstance::OtherInstance,
                   [&](int count, const std::vector<std::string>& p) {
                     EXPECT_EQ(count, int(p.size()));
                     received.push_back(p);
                   });
  TUniqueInstance second;
  EXPECT_FALSE(second.Claim({"/data/a b.pbn", "-x"}));
  EXPECT_FALSE(TUniqueInstance().Claim({}));
  ASSERT_TRUE(WaitFor([&] { return received.size() == 2; }));
  EXPECT_THAT(received[0], ElementsAre("/data/a b.pbn", "-x"));
  EXPECT_TRUE(received[1].empty());
}

TEST_F(SingleCopy, AfterTheFirstCopyIsKilledANewStartRuns) {
  WriteSettings();
  QProcess& killed = StartProgram({});
  ASSERT_TRUE(WaitFor([] { return QFile::exists(SocketFile()); }));
  killed.kill();  // SIGKILL: the socket stays behind
  ASSERT_TRUE(killed.waitForFinished(GenerousMs));
  ASSERT_TRUE(QFile::exists(SocketFile()));
  ASSERT_FALSE(Answers());

  // The new start goes on and answers in the first copy's place.
  QProcess& next = StartProgram({});
  EXPECT_TRUE(WaitFor([&] { return Answers() || next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.state(), QProcess::Running) << next.readAllStandardError().toStdString();
  EXPECT_FALSE(TUniqueInstance().Claim({}));
  next.kill();
}

}  // namespace
