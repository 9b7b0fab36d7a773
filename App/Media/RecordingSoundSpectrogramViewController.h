#pragma once

#include "App/Media/SpectrogramBarsView.h"
#include "Platform/Runtime/Disposable.h"
#include "Platform/Runtime/ObserverList.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>

// The live level display of the voice recorder: every level announced with a new value adds a
// white bar on a baseline and a light-blue reflection below it at the right-hand end of a
// horizontally scrolling strip that follows the newest bar. The recorder appends one level every
// 0.1 second (insertObject at the end of the list), starts a recording with setHistograms({})
// followed by removeSpectrogram, and reads histograms() to send the levels with the post.
// The strip fills the view; its bars stand 56 points above the bottom and hang from 96 points
// below the top, so a view 152 points high puts each bar right on its reflection.
class RecordingSoundSpectrogramViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr qreal kBarPitch = 9;
  static constexpr qreal kBarWidth = 6;
  static constexpr qreal kUpperBarFullHeight = 85;
  static constexpr qreal kReflectionFullHeight = 51;
  static constexpr qreal kUpperBarBottomInset = 56;
  static constexpr qreal kReflectionTop = 96;
  static constexpr int kPreferredHeight = 152;

  // One change of the level list, as its observers hear it: a new whole list, or elements
  // inserted, removed or replaced at `index`. All but a removal carry new values.
  struct HistogramsChange {
    enum Kind { Setting, Insertion, Removal, Replacement };
    Kind kind;
    int index;
    QList<double> newValues;
    bool hasNewValue() const { return kind != Removal; }
  };

  explicit RecordingSoundSpectrogramViewController(QObject* parent = nullptr);
  ~RecordingSoundSpectrogramViewController() override;

  // The levels of the current recording, in order: linear amplitudes from 0 to 1.
  const QList<double>& histograms() const { return histograms_; }
  void setHistograms(QList<double> histograms);
  int countOfHistograms() const { return int(histograms_.size()); }
  double objectInHistogramsAtIndex(int index) const { return histograms_.at(index); }
  void insertObject(double level, int index);
  void removeObjectFromHistogramsAtIndex(int index);
  void replaceObjectInHistogramsAtIndex(int index, double level);
  // Hears every change from now on, until `owner` goes or the answer is disposed.
  Disposable observeHistograms(QObject* owner, std::function<void(const HistogramsChange&)> observer) const;

  // Adds the bars of the last level (a pair of empty bars when the list is empty).
  void updateSoundSpectrogram();
  // Removes every bar and scrolls back to the start; the list and the content width stay.
  void removeSpectrogram();

  ScrollView* scrollView() const { return scrollView_; }
  SpectrogramBarsView* scrollContentView() const { return bars_; }

 protected:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  void announce(const HistogramsChange& change);
  void setContentWidth(qreal width);
  void placeStrip();

  QList<double> histograms_;
  ObserverList observers_;
  QPointer<ScrollView> scrollView_;
  QPointer<SpectrogramBarsView> bars_;
  qreal contentWidth_ = 0;
};
