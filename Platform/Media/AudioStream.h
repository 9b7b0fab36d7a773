#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// One streamed clip and the player that plays it: what the app-wide voice player needs from the
// platform. Made by an AudioStreamFactory for one address; the player drops it to end the clip.
// Every handler runs on the main thread. Dropping the stream silences every handler at once.
class AudioStream {
 public:
  // The clip's load state as the platform reports it.
  enum class ItemStatus { Unknown, ReadyToPlay, Failed };

  // A point in the clip as a count of ticks of a time scale (ticks per second); a scale of 0 means
  // the time is not known.
  struct MediaTime {
    qint64 value = 0;
    qint32 timescale = 0;
  };

  // The part of the clip that is loaded and playable, in seconds from the clip's start.
  struct LoadedRange {
    double startSeconds = 0;
    double durationSeconds = 0;
  };

  AudioStream() = default;
  virtual ~AudioStream() = default;
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Each status change; `error` is a readable reason with Failed, empty otherwise.
  virtual void setStatusHandler(std::function<void(ItemStatus status, const QString& error)> handler) = 0;
  // Each change of what is loaded; an empty list when nothing is.
  virtual void setLoadedRangesHandler(std::function<void(const QList<LoadedRange>& ranges)> handler) = 0;
  // The clip has played to its end.
  virtual void setPlayedToEndHandler(std::function<void()> handler) = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  // Moves back to the start; `completion` (may be empty) runs once the move is done, never before
  // this call returns, and also when the stream was dropped meanwhile (as an interrupted seek).
  virtual void seekToZero(std::function<void()> completion) = 0;
  virtual MediaTime currentTime() const = 0;

  // Calls `observer` every `intervalMs` while the clip plays; replaces an earlier observer.
  virtual void setPeriodicTimeObserver(qint64 intervalMs, std::function<void()> observer) = 0;
  virtual void removePeriodicTimeObserver() = 0;
};
