#pragma once
// The one message service: every text a user sees is a message identifier with its English
// default, translated when a language file is loaded, and shown through the installed sink.
#include <map>
#include <string>
#include <string_view>

// The translated text of a message, or its English default.
std::string Msg(std::string_view id, std::string_view english);

// Replaces the translations; an empty map means English.
void SetTranslations(std::map<std::string, std::string> byId);
// Reads a .po file whose entries carry the message identifier as msgctxt; false when unreadable.
bool LoadTranslationFile(const std::string& path);

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(const std::string& text) = 0;
  virtual bool AskYesNo(const std::string& text) = 0;
};

// nullptr restores the headless default, which prints to stderr and answers "no".
void SetMessageSink(MessageSink* sink);
// English and the headless sink again.
void ResetMessages();
void ShowMessage(const std::string& text);
bool AskYesNo(const std::string& text);
