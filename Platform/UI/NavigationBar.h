#pragma once

#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TextAttributes.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class Button;

// The bar at the top of a navigation controller. It spans the status strip too (the strip is
// drawn over its top), so its items sit in the lower 44 points.
class NavigationBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBarHeight = 44;

  // Defaults for bars made later (set once at start-up, like the platform's appearance proxy).
  struct Appearance {
    TextAttributes titleTextAttributes;
    std::optional<QColor> barTintColor;
    std::optional<QColor> tintColor;
    std::optional<QPixmap> backgroundImage;
    std::optional<QPixmap> shadowImage;
  };
  static Appearance& appearance();

  explicit NavigationBar(QWidget* parent = nullptr);
  ~NavigationBar() override;

  // The status strip's height plus the bar's own 44 points.
  static int fullHeight();

  QColor barTintColor() const { return barTintColor_; }
  void setBarTintColor(const QColor& color);
  // The colour of the bar's buttons (the back arrow, item titles).
  QColor tintColor() const { return tintColor_; }
  void setTintColor(const QColor& color);
  // Kept as set; screens never lie under the bar here, so it changes nothing on screen.
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  QPixmap backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(const QPixmap& image);
  // Unset: the hairline under the bar. Set to an empty picture: no line at all.
  std::optional<QPixmap> shadowImage() const { return shadowImage_; }
  void setShadowImage(const QPixmap& image);
  TextAttributes titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(const TextAttributes& attributes);
  QPixmap backIndicatorImage() const { return backIndicator_; }
  void setBackIndicatorImage(const QPixmap& image);
  // Kept as set; pushes slide whole screens, so no mask is drawn.
  QPixmap backIndicatorTransitionMaskImage() const { return backIndicatorMask_; }
  void setBackIndicatorTransitionMaskImage(const QPixmap& image);

  NavigationItem* topItem() const { return item_.data(); }
  // Shows `item`; with `showsBack`, a back button appears when the item has no left items.
  void setItem(NavigationItem* item, bool showsBack);
  // The title as drawn (item title, empty under a title view) and the colour it is drawn in.
  QString displayedTitle() const;
  QColor titleColor() const;
  Button* backButton() const { return backButton_; }
  // What the bar shows for its item, for callers that fade the bar's content: the item views on
  // both sides, the title view and the view that draws the title. The back button is not one of
  // them. A view laid in as the bar's lowest child (lower()) lies behind all of them.
  QList<QWidget*> elementViews() const;

 signals:
  void backRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();
  void detachViews();

  QColor barTintColor_;
  QColor tintColor_;
  bool translucent_ = true;
  QPixmap backgroundImage_;
  std::optional<QPixmap> shadowImage_;
  TextAttributes titleAttributes_;
  QPixmap backIndicator_;
  QPixmap backIndicatorMask_;

  QPointer<NavigationItem> item_;
  bool showsBack_ = false;
  Button* backButton_;
  QList<QPointer<QWidget>> shownViews_;
  // Draws the item's title in the lower 44 points, above anything laid behind the bar's content.
  QWidget* titleLabel_;
};
