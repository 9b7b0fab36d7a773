#pragma once

#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/FakeContentWebView/FakeContentWebView.h"
#include "support/TestEnvironment.h"
#include "support/ToastRecorder/ToastRecorder.h"
#include "support/UserHoldings/UserHoldings.h"

#include "Platform/Media/AudioRecorder.h"
#include "Platform/Media/SyntheticAudioRecorder.h"
#include "Platform/Web/ContentWebView.h"
#include "SampleServer/SampleServerLog.h"

#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

#include <functional>
#include <optional>
#include <vector>

class PreloadViewController;
class ProgressHUD;
class RunningClient;
class SampleServer;
class ScreenFixture;
class ViewController;

// A new user's way through the running client, one named step after another, each going on from
// where the one before left the client. Nothing here knows about a test framework, so a test and a
// benchmark drive the same journey.
//
// A step never waits for ever: every wait is bounded (settleTimeoutMs of wall time, with the client's
// virtual clock moving as the wall clock does). A step ends in one of three ways: it reached what it
// went for; the screen it reached shows a retry state or a failure message (the journey can run the
// step again); or it failed, with the reason. What the user typed or picked stays in typed(), so a
// caller can check after a failure that none of it was lost.
//
// On a client with its real back ends (RunningClient::Backends::Real) the journey leaves the browser
// and the sound devices as they are: the news page loads in the browser, and the voice post records
// from the system's microphone (its default input) for as long in real time as it holds the button.
class NewUserJourney {
 public:
  enum class Outcome { Done, RetryShown, Failed };
  struct StepResult {
    Outcome outcome = Outcome::Failed;
    // The message the screen shows for a retry state, or why the step failed; empty when done.
    QString message;
  };
  struct Step {
    QString name;
    std::function<StepResult(NewUserJourney&)> run;
  };

  // What the journey does to and reads of the server's records itself, past the server's API, where
  // the caller can reach them.
  struct OnServer {
    // A new user earns only a few coins on the first day: gives the user with that phone the coins of
    // the days before, once, before the first step that spends any.
    std::function<void(const QString& phone)> earnCoins;
    // The coins and flowers the server's record of the user with that id holds. An exchange is known
    // by what it did there: the coins the client shows may not move, as a reward the server credited
    // earlier (the first post's) may reach the client with the exchange's own answer.
    std::function<UserHoldings(const QString& userId)> holdings;
  };

  // `client` already runs against the server the journey should use. `phone` is the number the new
  // user registers with (a fresh one for every journey against the same server). Without `onServer`
  // the steps that spend coins find too few, and the exchange cannot tell whether it was made.
  NewUserJourney(RunningClient& client, QString phone, OnServer onServer = {},
                 int settleTimeoutMs = TestEnvironment::kHungAfterMs);
  ~NewUserJourney();
  NewUserJourney(const NewUserJourney&) = delete;
  NewUserJourney& operator=(const NewUserJourney&) = delete;

  // In the order a new user goes.
  static const std::vector<Step>& steps();
  // Runs one step from where the client is now; a step that showed a retry state may run again.
  StepResult runStep(int index);

  // What the user typed or picked, by what it is ("comment", "post text", ...).
  const QMap<QString, QString>& typed() const { return typed_; }
  // What the last runStep() typed or picked, by the names typed() holds it under.
  const QStringList& typedInLastStep() const { return typedInLastStep_; }
  QString phone() const { return phone_; }
  QString password() const { return password_; }

  static QString outcomeName(Outcome outcome);
  // Against a server that holds late answers (SampleServer::misbehave): while a step waits, the
  // clock moves past the delays of the answers held and they go. Null for none.
  void releaseLateAnswersOf(SampleServer* server) { lateServer_ = server; }
  // The records of `server`, in this process: what the user earned on the days before is `coins` more
  // coins and at least `level` (a new user's level 0 may join no giveaway).
  static OnServer onSampleServer(SampleServer& server, int coins, int level);

  // What the steps go by, for a caller that drives the same client between steps:
  // runs the event loop with the virtual clock following the wall clock until `done`, or until
  // settleTimeoutMs; true when done.
  bool settle(const std::function<bool()>& done);
  // Back to the tabs: popups closed, the navigation stack down to the tab root.
  void backToTabs();
  void selectTab(int index);

 private:
  struct Steps;
  friend struct Steps;

  ScreenFixture& screen();
  // Waits until `content` holds (done), or the screen shows a retry state or a message (retry
  // shown), or the time is up (failed, saying what never came).
  StepResult waitFor(const std::function<bool()>& content, PreloadViewController* preload, const QString& what);
  // The message of a retry state or a toast showing now, if any.
  std::optional<QString> shownMessage(PreloadViewController* preload, const QList<QPointer<ProgressHUD>>& earlier = {}) const;
  QList<QPointer<ProgressHUD>> showingToasts() const;
  // The screen on top, and the navigation's top under it, by class.
  QString whereNow();
  // What a tap at `point` of `widget` meets instead, by class and name, and the toasts showing: the
  // why of a tap that did nothing.
  QString underTheTap(QWidget* widget, QPoint point) const;
  void waitForToastsToGo();
  ViewController* topMost();
  void releaseLateAnswers();
  void remember(const QString& what, const QString& value);
  QString smsCodeFor(const QString& phone);

  RunningClient& client_;
  const QString phone_;
  const QString password_;
  const int settleTimeoutMs_;
  const OnServer onServer_;
  bool coinsEarned_ = false;
  // Every toast of the journey, heard as it shows: a toast that went before a wait looked is still read.
  ToastRecorder toasts_;
  QMap<QString, QString> typed_;
  QStringList typedInLastStep_;
  SampleServer* lateServer_ = nullptr;
  QTemporaryDir library_;
  QByteArray previousLibrary_;
  // In place of the sound devices and the browser, unless the client runs on its real back ends.
  std::optional<FakeAudioStreamFactory> streams_;
  std::optional<ScopedAudioRecorderFactory> microphone_;
  std::optional<ContentWebView::ScopedFactory> noBrowser_;
  QMutex serverLogMutex_;
  QStringList serverLog_;
  SampleServerLog::Sink previousServerLog_;
};
