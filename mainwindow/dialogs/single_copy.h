#pragma once
// One running copy per user: the first copy answers on a local socket, a later copy hands its
// parameters over there and ends.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QLocalServer;

class TUniqueInstance : public QObject {
  Q_OBJECT
 public:
  explicit TUniqueInstance(QObject* parent = nullptr);
  ~TUniqueInstance() override;

  // The socket's path: one per user and settings folder, in the user's private runtime folder.
  static QString ServerName();
  // True when this is the first copy, which now answers later ones. False when another copy
  // answered and took the parameters: this copy must end. A socket left behind by a copy that
  // ended without closing it answers nobody; it is removed and taken over.
  bool Claim(const std::vector<std::string>& parameters);

 signals:
  // In the first copy, after a later copy handed over its parameters.
  void OtherInstance(int paramCount, const std::vector<std::string>& parameters);

 private:
  void Accept();
  QLocalServer* server_;
};
