#pragma once
// The settings file of the program options: where it lives, and moving Options in and out of it.
#include <memory>
#include <string>

#include "core/options.h"
#include "display/settings_store.h"

extern std::unique_ptr<TBiggerINIFile> OptionsIni;
extern std::string OptionsFileName;
// The settings file refused a save in this run, which was said then.
extern bool OptionsSaveRefused;

// Start-up: ProgramDir, AppDataDir (the settings folder, created when missing) and InitDir.
// True when the settings folder was created now; one that cannot be made leaves settings that
// cannot be saved, which the first save says.
bool SetProgramFolders();
// Start-up, after SetProgramFolders: the settings file (copied from the older version's file
// when only that one exists) is read into OptionsIni and the options are loaded.
void OpenOptions();
// Final clean-up: the options are written once more and the store and the lists freed.
void CloseOptions();

// Fills Options, NoMsgList, SequenceList, InitDir, LanguageNo and FixedPlayerName from OptionsIni.
void LoadOptions();
// Writes every option into the emptied OptionsIni in a fixed order and saves the file; a file
// that cannot be written is said once per run and never throws.
void SaveOptions();
// The interface language named by the machine-wide settings under keyPath; "English" when
// the value is missing or names no known language code.
std::string RegistryLanguage(const std::string& keyPath);
// One entry of a stored list; "-" when missing, empty or one blank.
std::string ReadListEntry(const std::string& section, int index);

// No store, no file name, every option zero (tests).
void ResetProgramOptions();
