#include "display/import_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/program_options.h"
#include "message_recorder.h"

// A report becomes one message at most: the host not set first, then what the reading met; a
// report of nothing shows nothing.
TEST(ImportMessages, AReportIsOneMessageAtMost) {
  OptionsFileName = "/home/u/.config/Vortanix/Vortanix14 Options.INI";
  const std::string noHost = "No address is set for this service. Set it under [Options] TeamResultsHost in the "
                             "settings file /home/u/.config/Vortanix/Vortanix14 Options.INI";
  TImportReport quiet, unset, failed, both, refused;
  unset.UnsetHost = "TeamResultsHost";
  failed.FetchFailed("Cannot open URL: https://h/x (the answer is larger than 16 MB)", false);
  failed.Note("The closed room results of this match could not be fetched.");
  both = failed;
  both.UnsetHost = "TeamResultsHost";
  // A page read whole whose collection could not be made: the reason, as the database gave it.
  const std::string folder = "A deal database cannot be made in this folder: /home/u/deals\n\nPermission denied";
  refused.Source = "https://live.example/recap";
  refused.RowsKept = 26;
  refused.Note(folder);
  const struct {
    const char* name;
    const TImportReport& report;
    std::vector<std::string> shown;
  } cases[] = {
      {"nothing to tell", quiet, {}},
      {"a host not set", unset, {noHost}},
      {"a fetch that failed, with its reason, in one message",
       failed,
       {"Cannot open URL: https://h/x (the answer is larger than 16 MB)\n\nThe closed room results of this match could "
        "not be fetched."}},
      {"a collection that could not be made", refused, {folder}},
      {"both", both,
       {noHost + "\n\nCannot open URL: https://h/x (the answer is larger than 16 MB)\n\nThe closed room results of "
                 "this match could not be fetched."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageRecorder messages;
    ShowImportReport(c.report);
    EXPECT_EQ(messages.shown, c.shown);
  }
  OptionsFileName.clear();
}
