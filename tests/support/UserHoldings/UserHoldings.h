#pragma once

#include <QString>
#include <QtGlobal>

#include <ostream>

class QJsonObject;
class SampleServer;

// What a user's record holds of what a reward gives: coins (`integral`) and flowers (the number of
// the flower prop), as the sample server keeps the record and as the client holds it.
struct UserHoldings {
  qint64 coins = -1;
  qint64 flowers = -1;

  bool operator==(const UserHoldings&) const = default;
  UserHoldings operator+(const UserHoldings& gain) const { return {coins + gain.coins, flowers + gain.flowers}; }

  // The server's record of that user; nothing (-1 each) without one.
  static UserHoldings onServer(const SampleServer& server, const QString& userId);
  // A user's record as the server keeps it (a flower prop it lacks counts as none).
  static UserHoldings inRecord(const QJsonObject& user);
  // The client's record of the logged-in user; nothing (-1 each) without one.
  static UserHoldings inClient();
  // The reward a text names as the first-post popup does ("鲜花xN 澜星币xM"); nothing (-1 each) when
  // it names none.
  static UserHoldings namedIn(const QString& text);
};

void PrintTo(const UserHoldings& holdings, std::ostream* os);
