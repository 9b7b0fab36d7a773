#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Runtime/Observable.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

enum PlayerStatusEnum : qint64 {
  PlayerStatusEnumInitial = 0,    // nothing has played since the app started
  PlayerStatusEnumStopped = 1,    // stopped; also the answer to an owner that is not the current one
  PlayerStatusEnumBuffering = 2,  // playing was asked for, but the loaded data ends at the current time
  PlayerStatusEnumPlaying = 3,    // playing, or asked to play and not ready yet
  PlayerStatusEnumPaused = 4,     // paused by a second request of the same owner
};

// The one voice player of the app: streams one clip at a time for an owner (a post's id, a
// greeting's name) and tells every screen who owns the playback, its state and how far it got.
// A second request by the owner pauses or resumes; another owner's request stops the clip and
// starts its own. Main thread only. Streams come from AudioStreamFactory::current().
//
// Screens use sharedInstance(); a test makes its own with a fake factory installed.
class PlayerController : public QObject {
  Q_OBJECT
 public:
  // The process-wide player, made on first use and kept to the end of the process.
  static PlayerController& sharedInstance();

  PlayerController();
  ~PlayerController() override;

  // Starts, pauses or resumes by the ownership rule; the URL of the current owner's request is not read.
  void loadAndPlayWithUrl(const QUrl& url, const QString& playerId);
  // The current status for the owner of the loaded clip, PlayerStatusEnumStopped for anyone else.
  PlayerStatusEnum checkUpPlayStatusPlayerId(const QString& playerId) const;
  void stop();
  void play();
  void pause();

  PlayerStatusEnum playerStatus() const { return PlayerStatusEnum(playerStatus_.get()); }
  // Elapsed playing time in hundredths of a second; 0 for a new owner.
  qint64 px() const { return px_.get(); }
  // Elapsed playing time in whole seconds.
  double currentTime() const { return currentTime_.get(); }
  QString currentTimeString() const { return currentTimeString_.get(); }
  bool isReadyToPlay() const { return isReadyToPlay_.get(); }
  // The owner of the loaded clip; a null string while nothing is loaded.
  QString playerId() const { return playerId_; }

  // Each observer hears the current value at once, then every set, in the order the player sets them.
  Disposable observePlayerStatus(QObject* owner, std::function<void(PlayerStatusEnum)> observer) const;
  Disposable observePx(QObject* owner, std::function<void(qint64)> observer) const;
  Disposable observeCurrentTime(QObject* owner, std::function<void(double)> observer) const;
  Disposable observeCurrentTimeString(QObject* owner, std::function<void(const QString&)> observer) const;
  Disposable observeIsReadyToPlay(QObject* owner, std::function<void(bool)> observer) const;

  // Called when the current clip fails to load, before the player stops.
  void setLoadErrorBlock(std::function<void(const ErrorBean&)> block) { loadErrorBlock_ = std::move(block); }

  // Whole seconds as "mm:ss", from an hour on as "HH:mm:ss"; no time zone involved.
  static QString convertTime(qint64 seconds);
  // Hundredths of a second in a time of `value` ticks of `timescale` per second; 0 for no scale.
  static qint64 hundredthsOfSecond(qint64 value, qint32 timescale);

  // How often the elapsed time is read while a clip plays.
  static constexpr qint64 kTimeObserverIntervalMs = 20;

 private:
  void startItem(const QUrl& url, const QString& playerId);
  void itemStatusChanged(AudioStream::ItemStatus status, const QString& error);
  void loadedRangesChanged(const QList<AudioStream::LoadedRange>& ranges);
  void monitoringPlayback();
  void moviePlayDidEnd();
  // Seconds of loaded data, as single-precision start plus duration of the first range.
  static float availableDuration(const QList<AudioStream::LoadedRange>& ranges);
  bool isPlayingOrBuffering() const;

  Observable<bool> isReadyToPlay_{false};
  std::function<void(const ErrorBean&)> loadErrorBlock_;
  Observable<double> currentTime_{0};
  Observable<QString> currentTimeString_;
  Observable<qint64> px_{0};
  Observable<qint64> playerStatus_{PlayerStatusEnumInitial};
  QString playerId_;
  // The player and its current item; present exactly while playerId_ is.
  std::unique_ptr<AudioStream> stream_;
  // Tells one item from the next, so a late callback of an earlier item changes nothing.
  quint64 itemSerial_ = 0;
  bool timeObserverRegistered_ = false;
};
