// Draws the app's pictures with QPainter at twice their size in points (as the phone's @2x
// pictures). Colours are the app's: bar blue #52BFFF, unselected tab cyan #91ECFF, white.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {
const QColor kBlue(0x52, 0xBF, 0xFF);
const QColor kDeepBlue(0x35, 0xA2, 0xEE);
const QColor kCyan(0x91, 0xEC, 0xFF);
const QColor kWhite(Qt::white);

QString g_folder;

void draw(const char* name, int width, int height, const std::function<void(QPainter&)>& paint) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  painter.end();
  const QString path = QDir(g_folder).filePath(QString::fromLatin1(name));
  if (!image.save(path, "PNG")) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Tab icons: 25 x 25 points. Unselected ones are cyan outlines, selected ones white and filled.
constexpr int kIcon = 50;

QPen outline(const QColor& color) { return QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void styleIcon(QPainter& p, bool selected) {
  p.setPen(outline(selected ? kWhite : kCyan));
  p.setBrush(selected ? QBrush(kWhite) : QBrush(Qt::NoBrush));
}

QPainterPath star(QPointF centre, qreal outer, qreal inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const qreal radius = i % 2 == 0 ? outer : inner;
    const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
    const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
    i == 0 ? path.moveTo(point) : path.lineTo(point);
  }
  path.closeSubpath();
  return path;
}

void indexIcon(QPainter& p, bool selected) {
  styleIcon(p, selected);
  p.drawPath(star(QPointF(25, 26.5), 21, 9));
}

// A speech bubble with a small heart: the fans' community.
void fansIcon(QPainter& p, bool selected) {
  styleIcon(p, selected);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(5, 7, 40, 29), 9, 9);
  QPainterPath tail;
  tail.moveTo(14, 34);
  tail.lineTo(12, 44);
  tail.lineTo(24, 35);
  p.drawPath(bubble.united(tail));
  QPainterPath heart;
  heart.moveTo(25, 30);
  heart.cubicTo(14, 22, 17, 13, 25, 18);
  heart.cubicTo(33, 13, 36, 22, 25, 30);
  p.setPen(Qt::NoPen);
  p.setBrush(selected ? kBlue : kCyan);
  p.drawPath(heart);
}

// A gift box: welfare.
void welfareIcon(QPainter& p, bool selected) {
  styleIcon(p, selected);
  p.drawRoundedRect(QRectF(7, 20, 36, 24), 3, 3);
  p.drawRoundedRect(QRectF(4, 13, 42, 9), 3, 3);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(13, 4, 11, 9));
  p.drawEllipse(QRectF(26, 4, 11, 9));
  p.setPen(outline(selected ? kBlue : kCyan));
  p.drawLine(QPointF(25, 14), QPointF(25, 43));
}

// A person: the Me tab.
void mineIcon(QPainter& p, bool selected) {
  styleIcon(p, selected);
  p.drawEllipse(QRectF(16, 5, 18, 18));
  QPainterPath body;
  body.moveTo(6, 45);
  body.cubicTo(6, 31, 15, 27, 25, 27);
  body.cubicTo(35, 27, 44, 31, 44, 45);
  body.closeSubpath();
  p.drawPath(body);
}

void verticalGradient(QPainter& p, QRect area, const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(area.topLeft(), area.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  p.fillRect(area, gradient);
}
}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make-images FOLDER\n");
    return 2;
  }
  g_folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_folder);

  const struct {
    const char* normal;
    const char* selected;
    void (*paint)(QPainter&, bool);
  } tabs[] = {
      {"TabBar_Index_Normal.png", "TabBar_Index_Selected.png", indexIcon},
      {"TabBar_Fans_Normal.png", "TabBar_Fans_Selected.png", fansIcon},
      {"TabBar_Welfare_Normal.png", "TabBar_Welfare_Selected.png", welfareIcon},
      {"TabBar_Mine_Normal.png", "TabBar_Mine_Selected.png", mineIcon},
  };
  for (const auto& tab : tabs) {
    draw(tab.normal, kIcon, kIcon, [&](QPainter& p) { tab.paint(p, false); });
    draw(tab.selected, kIcon, kIcon, [&](QPainter& p) { tab.paint(p, true); });
  }

  // The tab bar: 375 x 49 points, blue deepening downwards, a light line on top.
  draw("TabBar_BG_Bottom.png", 750, 98, [](QPainter& p) {
    verticalGradient(p, QRect(0, 0, 750, 98), kBlue, kDeepBlue);
    p.fillRect(QRect(0, 0, 750, 1), QColor(255, 255, 255, 90));
  });
  // The navigation bar with its status area: 375 x 64 points.
  draw("navigation_bar_bg.png", 750, 128, [](QPainter& p) {
    verticalGradient(p, QRect(0, 0, 750, 128), kBlue, QColor(0x47, 0xB3, 0xF9));
  });

  // The back arrow: 22 x 22 points, white.
  draw("back_n.png", 44, 44, [](QPainter& p) {
    p.setPen(QPen(kWhite, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(28, 8), QPointF(14, 22), QPointF(28, 36)}));
  });

  // The create-topic button: 18 x 18 points, a pencil over a line; dimmed while pressed.
  auto createTopic = [](QPainter& p, qreal alpha) {
    QColor color = kWhite;
    color.setAlphaF(alpha);
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath pencil;
    pencil.moveTo(24, 5);
    pencil.lineTo(31, 12);
    pencil.lineTo(13, 30);
    pencil.lineTo(5, 31);
    pencil.lineTo(6, 23);
    pencil.closeSubpath();
    p.drawPath(pencil);
    p.drawLine(QPointF(20, 9), QPointF(27, 16));
    p.drawLine(QPointF(19, 33), QPointF(33, 33));
  };
  draw("create_topic_n.png", 36, 36, [&](QPainter& p) { createTopic(p, 1.0); });
  draw("create_topic_h.png", 36, 36, [&](QPainter& p) { createTopic(p, 0.5); });

  // Behind the selected segment of a title view: a translucent white pill, 56 x 28 points.
  draw("navigation_title_selected_bg.png", 112, 56, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(0, 0, 112, 56), 28, 28);
  });
  // The new-item dot of the message title view: 8 x 8 points.
  draw("navigation_title_badge.png", 16, 16, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x4B, 0x4B));
    p.drawEllipse(QRectF(0, 0, 16, 16));
  });
  // The picker's mark badge: 24 x 24 points. Marked: a white tick on blue; unmarked: an empty ring.
  draw("photo_selected_h.png", 48, 48, [](QPainter& p) {
    p.setPen(QPen(kWhite, 3));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(3, 3, 42, 42));
    p.setPen(QPen(kWhite, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(14, 25), QPointF(21, 32), QPointF(34, 17)}));
  });
  draw("photo_unselected_n.png", 48, 48, [](QPainter& p) {
    p.setPen(QPen(kWhite, 3));
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRectF(3, 3, 42, 42));
  });

  // The crop frame's corner handles: 25 x 22 points, a white corner on the handle's outer side
  // (1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right).
  for (int handle = 1; handle <= 4; ++handle) {
    const QString name = QStringLiteral("crop_corner_%1.png").arg(handle);
    draw(name.toLatin1().constData(), 50, 44, [handle](QPainter& p) {
      const bool left = handle == 1 || handle == 3;
      const bool top = handle == 1 || handle == 2;
      const qreal x = left ? 3 : 47;
      const qreal y = top ? 3 : 41;
      p.setPen(QPen(kWhite, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.drawPolyline(QPolygonF({QPointF(x, top ? 41 : 3), QPointF(x, y), QPointF(left ? 47 : 3, y)}));
    });
  }

  // The crop proportion buttons: 30 x 30 points, the proportion's shape outlined over its name;
  // grey when not chosen, blue and filled when chosen.
  const struct {
    const char* normal;
    const char* selected;
    const char* label;
    qreal width, height;  // the shape's proportion; 0 for free
  } proportions[] = {
      {"crop_free.png", "cropHL_free.png", "free", 0, 0}, {"crop_1_1.png", "cropHL_1_1.png", "1:1", 1, 1},
      {"crop_4_3.png", "cropHL_4_3.png", "4:3", 4, 3},    {"crop_3_4.png", "cropHL_3_4.png", "3:4", 3, 4},
      {"crop_16_9.png", "cropHL_16_9.png", "16:9", 16, 9}, {"crop_9_16.png", "cropHL_9_16.png", "9:16", 9, 16},
  };
  for (const auto& proportion : proportions) {
    auto paint = [&proportion](QPainter& p, bool selected) {
      const QColor color = selected ? kBlue : QColor(0xCC, 0xCC, 0xCC);
      QRectF shape(0, 0, 36, 36);
      if (proportion.width > 0) {
        const qreal scale = 36 / qMax(proportion.width, proportion.height);
        shape.setSize(QSizeF(proportion.width * scale, proportion.height * scale));
      }
      shape.moveCenter(QPointF(30, 22));
      p.setPen(QPen(color, 3, proportion.width > 0 ? Qt::SolidLine : Qt::DashLine));
      QColor fill = color;
      fill.setAlpha(selected ? 70 : 0);
      p.setBrush(fill);
      p.drawRect(shape);
      QFont font;
      font.setPixelSize(14);
      font.setBold(true);
      p.setFont(font);
      p.setPen(color);
      p.drawText(QRectF(0, 40, 60, 20), Qt::AlignCenter, QString::fromLatin1(proportion.label));
    };
    draw(proportion.normal, 60, 60, [&](QPainter& p) { paint(p, false); });
    draw(proportion.selected, 60, 60, [&](QPainter& p) { paint(p, true); });
  }
  return 0;
}
