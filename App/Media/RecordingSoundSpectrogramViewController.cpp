/*
 * Keeps a list of sound levels and shows it as a strip of bars that scrolls sideways. The mutators
 * change the list first and then announce the change to the observers; the controller observes
 * itself, so a new value ends in updateSoundSpectrogram(), which adds the bars for the last level,
 * widens the strip and scrolls to its newest end. Removing the drawn bars is separate from the
 * list, so a full reset needs both setHistograms({}) and removeSpectrogram().
 */
#include "App/Media/RecordingSoundSpectrogramViewController.h"

#include "App/Media/SpectrogramBarsView.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

RecordingSoundSpectrogramViewController::RecordingSoundSpectrogramViewController(QObject* parent)
    : ViewController(parent) {}

RecordingSoundSpectrogramViewController::~RecordingSoundSpectrogramViewController() = default;

void RecordingSoundSpectrogramViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), HexConvert::colorFromHexString(QStringLiteral("#44B8FF")));
  scrollView_ = new ScrollView(view());
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  bars_ = new SpectrogramBarsView(kBarWidth, kUpperBarBottomInset, kReflectionTop, scrollView_->contentView());
  bars_->setUpperColor(Qt::white);
  bars_->setReflectionColor(HexConvert::colorFromHexString(QStringLiteral("#A2DCFF")));
  setContentWidth(DeviceProfile::current().screenWidth());
  histograms_ = {};
  // The display follows its own list: every announced new value adds the last level's bars.
  observeHistograms(this, [this](const HistogramsChange& change) {
    if (change.hasNewValue()) updateSoundSpectrogram();
  });
}

void RecordingSoundSpectrogramViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  placeStrip();
}

void RecordingSoundSpectrogramViewController::placeStrip() {
  if (!scrollView_) return;
  scrollView_->setGeometry(view()->rect());
  scrollView_->setContentSize(QSizeF(contentWidth_, 0));
  // Taken after setContentSize, so that the bars cover the strip at its new width.
  bars_->setGeometry(QRect(QPoint(), scrollView_->contentView()->size()));
}

void RecordingSoundSpectrogramViewController::setContentWidth(qreal width) {
  contentWidth_ = width;
  placeStrip();
}

void RecordingSoundSpectrogramViewController::setHistograms(QList<double> histograms) {
  histograms_ = std::move(histograms);
  announce({HistogramsChange::Setting, 0, histograms_});
}

void RecordingSoundSpectrogramViewController::insertObject(double level, int index) {
  histograms_.insert(index, level);
  announce({HistogramsChange::Insertion, index, {level}});
}

void RecordingSoundSpectrogramViewController::removeObjectFromHistogramsAtIndex(int index) {
  // The index has to be one of the list's own, 0 to size - 1; the same holds for a replacement.
  histograms_.removeAt(index);
  announce({HistogramsChange::Removal, index, {}});
}

void RecordingSoundSpectrogramViewController::replaceObjectInHistogramsAtIndex(int index, double level) {
  histograms_[index] = level;
  announce({HistogramsChange::Replacement, index, {level}});
}

Disposable RecordingSoundSpectrogramViewController::observeHistograms(
    QObject* owner, std::function<void(const HistogramsChange&)> observer) const {
  if (!observer) return Disposable();
  return observers_.add(owner, [observer = std::move(observer)](const void* change) {
    observer(*static_cast<const HistogramsChange*>(change));
  });
}

void RecordingSoundSpectrogramViewController::announce(const HistogramsChange& change) { observers_.notify(&change); }

void RecordingSoundSpectrogramViewController::updateSoundSpectrogram() {
  if (!bars_) return;
  const int n = countOfHistograms();
  const double level = n > 0 ? histograms_.last() : 0.0;
  // n already counts the new level, so the first bar starts one pitch in. Suppose a pitch of 4 and
  // a screen of 375: level 100 starts at 400, the strip grows to 775 and the offset becomes 404 -
  // 375 = 29.
  const qreal left = n * kBarPitch;
  bars_->addBars(left, kUpperBarFullHeight * level, kReflectionFullHeight * level);

  const int screenWidth = DeviceProfile::current().screenWidth();
  // Widened before scrolling, so that the new offset lies inside the strip.
  setContentWidth(left + screenWidth);
  // Keep the newest bar in view, ending 3 points before the strip's right edge.
  const qreal end = (n + 1) * kBarPitch;
  if (end > screenWidth) scrollView_->setContentOffset(QPointF(end - screenWidth, 0), false);
}

void RecordingSoundSpectrogramViewController::removeSpectrogram() {
  if (!bars_) return;
  // contentWidth_ is left as it is; the next bar sets it again.
  bars_->removeAllBars();
  scrollView_->setContentOffset(QPointF(0, 0), false);
}
