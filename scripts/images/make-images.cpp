// Draws the app's pictures with QPainter at twice their size in points (as the phone's @2x
// pictures). Colours are the app's: bar blue #52BFFF, unselected tab cyan #91ECFF, white.
#include <QDir>
#include <QString>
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
// Scattered white stars of a few sizes, placed by a fixed pattern so the pictures stay the same.
void starField(QPainter& p, QSize area, int count, qreal scale) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const qreal x = (i * 137 + 41) % area.width();
    const qreal y = (i * 89 + 23) % area.height();
    const qreal outer = scale * (3 + (i * 7) % 6);
    p.setBrush(QColor(255, 255, 255, 90 + (i * 31) % 120));
    p.drawPath(star(QPointF(x, y), outer, outer * 0.42));
  }
}

// The centred popups: their buttons, close cross, welcome banner and level-up icons.
void drawPopupPictures() {
  // The popups' main button: 200 x 40 points, a blue pill.
  draw("popup_button_bg.png", 400, 80, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(0, 0, 400, 80), 40, 40);
  });
  // The close cross: 36 x 36 points, grey.
  draw("popup_close.png", 72, 72, [](QPainter& p) {
    p.setPen(QPen(QColor(0xB0, 0xB8, 0xC0), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 24), QPointF(48, 48));
    p.drawLine(QPointF(48, 24), QPointF(24, 48));
  });
  // The welcome banner: 300 x 160 points, blue with stars and a big star in the middle; its top
  // corners are rounded as the panel it sits at the top of.
  draw("welcome_guide_banner.png", 600, 320, [](QPainter& p) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 600, 360), 20, 20);
    p.setClipPath(shape);
    p.fillRect(QRect(0, 0, 600, 320), kBlue);
    starField(p, QSize(600, 320), 24, 1.6);
    p.setBrush(kWhite);
    p.drawPath(star(QPointF(300, 165), 96, 40));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(300, 172), 22, 22);
  });
  // The level-up icon: 96 x 96 points, a golden medal with an upward arrow.
  draw("level_up_icon.png", 192, 192, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    QPainterPath ribbon;
    ribbon.moveTo(58, 96);
    ribbon.lineTo(40, 182);
    ribbon.lineTo(70, 166);
    ribbon.lineTo(88, 190);
    ribbon.lineTo(96, 110);
    ribbon.moveTo(134, 96);
    ribbon.lineTo(152, 182);
    ribbon.lineTo(122, 166);
    ribbon.lineTo(104, 190);
    ribbon.lineTo(96, 110);
    p.drawPath(ribbon);
    p.setBrush(QColor(0xFF, 0xC8, 0x3D));
    p.drawEllipse(QPointF(96, 80), 70, 70);
    p.setBrush(QColor(0xFF, 0xB3, 0x00));
    p.drawEllipse(QPointF(96, 80), 54, 54);
    p.setPen(QPen(kWhite, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(96, 112), QPointF(96, 52));
    p.drawPolyline(QPolygonF({QPointF(70, 76), QPointF(96, 50), QPointF(122, 76)}));
  });
  // The quiz icon: 96 x 96 points, a sheet with ticked lines and a pencil.
  draw("examination_icon.png", 192, 192, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xF6, 0xFF));
    p.drawEllipse(QPointF(96, 96), 92, 92);
    p.setBrush(kWhite);
    p.setPen(QPen(kBlue, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(46, 30, 88, 124), 10, 10);
    for (int line = 0; line < 3; ++line) {
      const qreal y = 66 + line * 30;
      p.drawPolyline(QPolygonF({QPointF(60, y), QPointF(67, y + 7), QPointF(80, y - 7)}));
      p.drawLine(QPointF(90, y), QPointF(118, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xB3, 0x00));
    QPainterPath pencil;
    pencil.moveTo(150, 88);
    pencil.lineTo(166, 104);
    pencil.lineTo(122, 150);
    pencil.lineTo(102, 156);
    pencil.lineTo(108, 136);
    pencil.closeSubpath();
    p.drawPath(pencil);
  });
}

// The quiz result pictures: 110 x 110 points, a medal with a tick (passed) or a sad sheet (failed).
void drawQuizResultPictures() {
  draw("answer_successed.png", 220, 220, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xF6, 0xFF));
    p.drawEllipse(QPointF(110, 110), 106, 106);
    p.setBrush(QColor(0xFF, 0xB3, 0x00));
    p.drawPath(star(QPointF(110, 112), 84, 40));
    p.setPen(QPen(kWhite, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(84, 112), QPointF(104, 132), QPointF(138, 94)}));
  });
  draw("answer_failed.png", 220, 220, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xEE, 0xEE));
    p.drawEllipse(QPointF(110, 110), 106, 106);
    p.setBrush(kWhite);
    p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(62, 40, 96, 136), 10, 10);
    p.setBrush(QColor(0x9A, 0x9A, 0x9A));
    p.drawEllipse(QPointF(92, 90), 5, 5);
    p.drawEllipse(QPointF(128, 90), 5, 5);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(86, 118, 48, 32), 20 * 16, 140 * 16);
  });
}

// The launch picture: a whole phone screen, 375 x 667 points; flat colours keep the file small.
void drawLaunchImage() {
  draw("LaunchImage.png", 750, 1334, [](QPainter& p) {
    p.fillRect(QRect(0, 0, 750, 1334), kBlue);
    starField(p, QSize(750, 1334), 60, 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawPath(star(QPointF(375, 520), 120, 50));
    QFont font;
    font.setPixelSize(72);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kWhite);
    p.drawText(QRect(0, 680, 750, 110), Qt::AlignCenter, QStringLiteral("穆星遥"));
    font.setPixelSize(30);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(0, 800, 750, 60), Qt::AlignCenter, QStringLiteral("澜星的家"));
  });
}

// The banner's daily sign-in button: 64 x 26 points, a pill over the banner picture. Not signed
// yet: blue with a white check box and "签到"; signed: translucent white with "已签到".
void drawSigninButtons() {
  auto pill = [](QPainter& p, const QColor& fill, const QColor& ink, const QString& text, bool checked) {
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, 126, 50), 25, 25);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(16, 15, 22, 22), 5, 5);
    if (checked) p.drawPolyline(QPolygonF({QPointF(20, 26), QPointF(25, 31), QPointF(34, 19)}));
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(42, 0, 80, 52), Qt::AlignCenter, text);
  };
  draw("no_sign_n.png", 128, 52, [&](QPainter& p) { pill(p, kBlue, kWhite, QStringLiteral("签到"), false); });
  draw("already_signed_in_h.png", 128, 52,
       [&](QPainter& p) { pill(p, QColor(255, 255, 255, 215), kDeepBlue, QStringLiteral("已签到"), true); });
}
// The Me tab: 22 x 22 point menu icons (blue outlines), the default avatar (66 x 66 points) and
// the fan level badges (48 x 18 points: a pill in the stage's colour with one to three stars for
// the grade; the star's own account has a gold pill with a crown).
void drawMinePictures() {
  const QPen line(kBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const auto icon = [&](const char* name, const std::function<void(QPainter&)>& paint) {
    draw(name, 44, 44, [&](QPainter& p) {
      p.setPen(line);
      p.setBrush(Qt::NoBrush);
      paint(p);
    });
  };
  icon("mine_question.png", [](QPainter& p) {
    p.drawEllipse(QPointF(22, 22), 18, 18);
    p.drawArc(QRectF(15, 10, 14, 13), 160 * 16, -250 * 16);
    p.drawLine(QPointF(22, 23), QPointF(22, 27));
    p.drawPoint(QPointF(22, 33));
  });
  icon("mine_nameplate.png", [](QPainter& p) {
    p.drawRoundedRect(QRectF(4, 9, 36, 26), 4, 4);
    p.drawEllipse(QPointF(14, 20), 4, 4);
    p.drawLine(QPointF(9, 30), QPointF(19, 30));
    p.drawLine(QPointF(24, 17), QPointF(35, 17));
    p.drawLine(QPointF(24, 24), QPointF(32, 24));
  });
  icon("mine_message_n.png", [](QPainter& p) {
    p.drawRoundedRect(QRectF(4, 8, 36, 24), 5, 5);
    p.drawPolyline(QPolygonF({QPointF(12, 32), QPointF(12, 39), QPointF(20, 32)}));
    p.drawLine(QPointF(12, 17), QPointF(32, 17));
    p.drawLine(QPointF(12, 24), QPointF(26, 24));
  });
  icon("mine_followed.png", [](QPainter& p) {
    QPainterPath heart;
    heart.moveTo(22, 37);
    heart.cubicTo(6, 26, 2, 16, 10, 10);
    heart.cubicTo(15, 6, 20, 9, 22, 13);
    heart.cubicTo(24, 9, 29, 6, 34, 10);
    heart.cubicTo(42, 16, 38, 26, 22, 37);
    p.drawPath(heart);
  });
  icon("mine_feedback.png", [](QPainter& p) {
    p.drawPolyline(QPolygonF({QPointF(24, 6), QPointF(8, 6), QPointF(8, 38), QPointF(34, 38), QPointF(34, 22)}));
    p.drawLine(QPointF(18, 26), QPointF(36, 8));
    p.drawLine(QPointF(14, 16), QPointF(20, 16));
  });
  icon("mine_about.png", [](QPainter& p) {
    p.drawEllipse(QPointF(22, 22), 18, 18);
    p.drawLine(QPointF(22, 20), QPointF(22, 31));
    p.drawPoint(QPointF(22, 13));
  });
  icon("mine_guide.png", [](QPainter& p) {
    p.drawPolyline(QPolygonF({QPointF(22, 11), QPointF(13, 7), QPointF(4, 9), QPointF(4, 36), QPointF(13, 34),
                              QPointF(22, 38), QPointF(31, 34), QPointF(40, 36), QPointF(40, 9), QPointF(31, 7),
                              QPointF(22, 11), QPointF(22, 38)}));
  });
  icon("mine_invite.png", [](QPainter& p) {
    p.drawEllipse(QPointF(17, 14), 7, 7);
    p.drawArc(QRectF(5, 24, 24, 24), 0, 180 * 16);
    p.drawLine(QPointF(35, 16), QPointF(35, 28));
    p.drawLine(QPointF(29, 22), QPointF(41, 22));
  });

  draw("mine_default_avator.png", 132, 132, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD6, 0xEF, 0xFF));
    p.drawEllipse(QRectF(0, 0, 132, 132));
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(66, 52), 22, 22);
    p.drawChord(QRectF(26, 82, 80, 80), 0, 180 * 16);
  });

  const auto badge = [](QPainter& p, const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, 94, 34), 17, 17);
  };
  const struct {
    QColor fill;
    int stars;
  } levels[] = {
      {QColor(0xB8, 0xC2, 0xCC), 0}, {QColor(0x5C, 0xD6, 0x9C), 1}, {kBlue, 1},
      {kBlue, 2},                    {kBlue, 3},                    {QColor(0x9B, 0x7B, 0xF5), 1},
      {QColor(0x9B, 0x7B, 0xF5), 2}, {QColor(0x9B, 0x7B, 0xF5), 3}, {QColor(0xFF, 0xA9, 0x2E), 3},
  };
  for (int level = 0; level < 9; ++level) {
    const QByteArray name = QStringLiteral("honorary_title_icon_%1.png").arg(level).toLatin1();
    draw(name.constData(), 96, 36, [&](QPainter& p) {
      badge(p, levels[level].fill);
      p.setBrush(kWhite);
      const int stars = levels[level].stars;
      if (stars == 0) {
        p.setPen(QPen(kWhite, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(star(QPointF(48, 19), 11, 4.5));
        return;
      }
      const qreal first = 48 - (stars - 1) * 13;
      for (int i = 0; i < stars; ++i) p.drawPath(star(QPointF(first + i * 26, 19), 11, 4.5));
    });
  }
  draw("honorary_icon_of_star.png", 96, 36, [&](QPainter& p) {
    badge(p, QColor(0xFF, 0xB3, 0x00));
    p.setBrush(kWhite);
    p.drawPolygon(QPolygonF({QPointF(30, 27), QPointF(27, 10), QPointF(38, 18), QPointF(48, 7), QPointF(58, 18),
                             QPointF(69, 10), QPointF(66, 27)}));
  });
}

// The fan nameplate's card: 315 x 200 points, gold deepening downwards, a fine inner frame, a
// badge star in the top right corner and two soft bands behind the code; the texts are laid over it.
void drawNameplateCard() {
  draw("nameplate_card.png", 630, 400, [](QPainter& p) {
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, 630, 400), 28, 28);
    QLinearGradient gold(QPointF(0, 0), QPointF(0, 400));
    gold.setColorAt(0, QColor(0xFF, 0xEB, 0xB0));
    gold.setColorAt(1, QColor(0xF2, 0xC0, 0x5C));
    p.fillPath(card, gold);
    p.setClipPath(card);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QRectF(-120, 170, 520, 150));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QRectF(260, 210, 520, 150));
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 170), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(14, 14, 602, 372), 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x9A, 0x1E));
    p.drawPath(star(QPointF(560, 72), 34, 15));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawPath(star(QPointF(560, 72), 16, 7));
  });
}

// The account pages: the error HUD's mark (37 x 37 points, a white ring with "!") and the agreement
// check box (18 x 18 points: a blue ticked square, an empty grey one).
void drawAccountPictures() {
  draw("erroneous_mark.png", 74, 74, [](QPainter& p) {
    p.setPen(QPen(kWhite, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 4, 66, 66));
    p.setPen(QPen(kWhite, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(37, 19), QPointF(37, 43));
    p.drawPoint(QPointF(37, 55));
  });
  draw("checkbox_on_h.png", 36, 36, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2, 2, 32, 32), 6, 6);
    p.setPen(QPen(kWhite, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(9, 18), QPointF(15, 25), QPointF(27, 11)}));
  });
  draw("checkbox_off_n.png", 36, 36, [](QPainter& p) {
    p.setPen(QPen(QColor(0xB0, 0xB8, 0xC0), 3));
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(2.5, 2.5, 31, 31), 6, 6);
  });
}
// The comment thread: the commenters' default avatar (40 x 40 points), the bottom bar's comments
// and share icons (24 x 24), its count badge (20 x 16), the tip button not tipped and tipped
// (24 x 24), and the picture of the row of a post without comments (60 x 48).
void drawCommentPictures() {
  draw("comment_and_post_default_avatar.png", 80, 80, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xE8, 0xEE));
    p.drawEllipse(QRectF(0, 0, 80, 80));
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(40, 31), 13, 13);
    p.drawChord(QRectF(16, 50, 48, 48), 0, 180 * 16);
  });
  const QColor grey(0x88, 0x88, 0x88);
  draw("comment_bottom_comment.png", 48, 48, [&](QPainter& p) {
    p.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(5, 8, 38, 26), 6, 6);
    p.drawPath(bubble);
    p.drawPolyline(QPolygonF({QPointF(14, 34), QPointF(12, 43), QPointF(23, 34)}));
  });
  draw("comment_bottom_share.png", 48, 48, [&](QPainter& p) {
    p.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(17, 18), QPointF(8, 18), QPointF(8, 42), QPointF(40, 42), QPointF(40, 30)}));
    p.drawLine(QPointF(18, 32), QPointF(40, 10));
    p.drawPolyline(QPolygonF({QPointF(28, 9), QPointF(40, 10), QPointF(41, 22)}));
  });
  draw("comment_total_bg.png", 40, 32, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x5A, 0x5A));
    p.drawRoundedRect(QRectF(0, 0, 40, 32), 16, 16);
  });
  const auto coin = [](QPainter& p, bool tipped) {
    const QColor gold(0xFF, 0xB4, 0x00);
    p.setPen(QPen(gold, 3));
    p.setBrush(tipped ? QBrush(gold) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRectF(5, 5, 38, 38));
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(tipped ? kWhite : gold);
    p.drawText(QRectF(5, 5, 38, 38), Qt::AlignCenter, QStringLiteral("$"));
  };
  draw("comment_reward_n.png", 48, 48, [&](QPainter& p) { coin(p, false); });
  draw("comment_reward_h.png", 48, 48, [&](QPainter& p) { coin(p, true); });
  draw("comments_none.png", 120, 96, [](QPainter& p) {
    const QColor pale(0xC8, 0xD6, 0xE2);
    p.setPen(Qt::NoPen);
    p.setBrush(pale);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(10, 8, 100, 64), 16, 16);
    p.drawPath(bubble);
    p.drawPolygon(QPolygonF({QPointF(34, 70), QPointF(28, 92), QPointF(56, 70)}));
    p.setBrush(kWhite);
    for (int dot = 0; dot < 3; ++dot) p.drawEllipse(QPointF(38 + dot * 22, 40), 7, 7);
  });
}

// The weekly flower ranking's first-place mark: a gold crown, 24 x 20 points, tilted a little to sit
// on the avatar's top left edge.
void drawFlowersRankingPictures() {
  draw("flowers_rank_first.png", 48, 40, [](QPainter& p) {
    const QColor gold(0xFF, 0xDE, 0x27);
    p.translate(24, 20);
    p.rotate(-18);
    p.translate(-24, -20);
    p.setPen(QPen(QColor(0xE0, 0xA8, 0x00), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPolygon(QPolygonF({QPointF(8, 32), QPointF(6, 12), QPointF(16, 21), QPointF(24, 7), QPointF(32, 21),
                             QPointF(42, 12), QPointF(40, 32)}));
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    for (const QPointF& jewel : {QPointF(6, 11), QPointF(24, 6), QPointF(42, 11)}) p.drawEllipse(jewel, 2.5, 2.5);
  });
}

}  // namespace

// The Weibo login button (44 points); the warning mark is drawAccountPictures' own.
void drawLoginPictures() {
  draw("weibo_login.png", 88, 88, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE6, 0x16, 0x2D));
    p.drawEllipse(QRectF(0, 0, 88, 88));
    // An eye-shaped mark: a white oval with a dark pupil, tilted like the service's logo.
    p.translate(44, 48);
    p.rotate(-12);
    p.setBrush(kWhite);
    p.drawEllipse(QRectF(-26, -17, 52, 34));
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawEllipse(QRectF(-12, -9, 22, 18));
    p.setBrush(kWhite);
    p.drawEllipse(QRectF(-4, -5, 6, 6));
  });
}

// The feed cells: the voice post's play, pause and loading buttons (50 x 50 points, white signs on a
// blue disc), the marks of a post the star answered ("回复") or featured ("精华"), 30 x 15 points,
// and the action bars' grey comment, share and tip icons (18 x 18 points; the tip icon turns gold
// once the user tipped).
void drawFeedPictures() {
  const QColor grey(0x8D, 0x8D, 0x8D);
  const auto disc = [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2, 2, 96, 96));
    p.setBrush(kWhite);
  };
  draw("play.png", 100, 100, [&](QPainter& p) {
    disc(p);
    p.drawPolygon(QPolygonF({QPointF(40, 28), QPointF(74, 50), QPointF(40, 72)}));
  });
  draw("pause.png", 100, 100, [&](QPainter& p) {
    disc(p);
    p.drawRoundedRect(QRectF(34, 30, 11, 40), 3, 3);
    p.drawRoundedRect(QRectF(55, 30, 11, 40), 3, 3);
  });
  draw("player_loading.png", 100, 100, [&](QPainter& p) {
    disc(p);
    p.setPen(QPen(kWhite, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(28, 28, 44, 44), 90 * 16, 270 * 16);
  });
  const auto mark = [](QPainter& p, const QColor& fill, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 60, 30), 6, 6);
    QFont font;
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kWhite);
    p.drawText(QRect(0, 0, 60, 30), Qt::AlignCenter, text);
  };
  draw("reply_icon.png", 60, 30, [&](QPainter& p) { mark(p, kDeepBlue, QStringLiteral("回复")); });
  draw("essence_icon.png", 60, 30, [&](QPainter& p) { mark(p, QColor(0xFF, 0x7A, 0x2F), QStringLiteral("精华")); });
  draw("dynamic_comment.png", 36, 36, [&](QPainter& p) {
    p.setPen(QPen(grey, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(4, 5, 28, 20), 5, 5);
    bubble.moveTo(11, 25);
    bubble.lineTo(9, 32);
    bubble.lineTo(17, 25);
    p.drawPath(bubble);
  });
  draw("dynamic_share.png", 36, 36, [&](QPainter& p) {
    p.setPen(QPen(grey, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(14, 12), QPointF(5, 12), QPointF(5, 31), QPointF(28, 31), QPointF(28, 22)}));
    p.drawLine(QPointF(14, 22), QPointF(31, 5));
    p.drawPolyline(QPolygonF({QPointF(21, 5), QPointF(31, 5), QPointF(31, 15)}));
  });
  const auto coin = [](QPainter& p, const QColor& colour, bool filled) {
    p.setPen(QPen(colour, 2.5));
    p.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRectF(3, 3, 30, 30));
    p.setPen(QPen(filled ? kWhite : colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(12, 10), QPointF(18, 17), QPointF(24, 10)}));
    p.drawLine(QPointF(18, 17), QPointF(18, 27));
    p.drawLine(QPointF(12, 19), QPointF(24, 19));
  };
  draw("dynamic_reward_n.png", 36, 36, [&](QPainter& p) { coin(p, grey, false); });
  draw("dynamic_reward_h.png", 36, 36, [&](QPainter& p) { coin(p, QColor(0xFE, 0xCD, 0x4C), true); });
}

// The community tab: the hot list's follow button, 54 x 26 points (a blue "+ 关注" pill not yet
// followed, a grey "已关注" one once followed), and the search row's magnifier, 14 x 14 points.
void drawCommunityPictures() {
  const auto pill = [](QPainter& p, const QColor& colour, bool filled, const QString& text) {
    p.setPen(QPen(colour, 2));
    p.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(1, 1, 106, 50), 25, 25);
    QFont font;
    font.setPixelSize(24);
    p.setFont(font);
    p.setPen(filled ? kWhite : colour);
    p.drawText(QRectF(0, 0, 108, 52), Qt::AlignCenter, text);
  };
  draw("not_pay_attention_n.png", 108, 52,
       [&](QPainter& p) { pill(p, kBlue, false, QString::fromUtf8("+ 关注")); });
  draw("pay_attention_n.png", 108, 52,
       [&](QPainter& p) { pill(p, QColor(0xCC, 0xCC, 0xCC), true, QString::fromUtf8("已关注")); });
  draw("search_icon.png", 28, 28, [](QPainter& p) {
    p.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.drawLine(QPointF(17, 17), QPointF(25, 25));
  });
}

// The floating publish button: the main button (50 points) with a plus, and the text-post and
// voice-post buttons (40 points) it fans out.
void drawPublishPictures() {
  const auto disc = [](QPainter& p, qreal size, const QColor& colour) {
    p.setPen(QPen(kWhite, 3));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
  };
  draw("publish_posts.png", 100, 100, [&](QPainter& p) {
    disc(p, 100, kBlue);
    p.setPen(QPen(kWhite, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 28), QPointF(50, 72));
    p.drawLine(QPointF(28, 50), QPointF(72, 50));
  });
  draw("publish_image_text.png", 80, 80, [&](QPainter& p) {
    disc(p, 80, kDeepBlue);
    p.setPen(QPen(kWhite, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(22, 24, 36, 32), 4, 4);
    p.drawPolyline(QPolygonF({QPointF(24, 52), QPointF(35, 40), QPointF(44, 48), QPointF(50, 42), QPointF(56, 50)}));
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(48, 32), 2.5, 2.5);
  });
  draw("publish_voice.png", 80, 80, [&](QPainter& p) {
    disc(p, 80, kDeepBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(33, 18, 14, 28), 7, 7);
    p.setPen(QPen(kWhite, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(26, 28, 28, 26), 180 * 16, 180 * 16);
    p.drawLine(QPointF(40, 54), QPointF(40, 62));
  });
}

// The post detail's report button: three dots, 18 x 18 points.
void drawDetailPictures() {
  for (const auto& [name, color] : {std::pair{"title_more_n.png", QColor(0x55, 0x55, 0x55)},
                                    std::pair{"title_more_h.png", QColor(0xAA, 0xAA, 0xAA)}}) {
    const QColor dots = color;
    draw(name, 36, 36, [dots](QPainter& p) {
      p.setPen(Qt::NoPen);
      p.setBrush(dots);
      for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(7 + 11 * i, 18), 3.5, 3.5);
    });
  }
}

// The post composer's Weibo sync switch, 20 x 20 points: a grey ring while off, a red disc with a
// white tick while on.
void drawComposerPictures() {
  draw("sync_weibo_n.png", 40, 40, [](QPainter& p) {
    p.setPen(QPen(QColor(0xB8, 0xC2, 0xCC), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 34, 34));
  });
  draw("sync_weibo_h.png", 40, 40, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE6, 0x16, 0x2D));
    p.drawEllipse(QRectF(1.5, 1.5, 37, 37));
    p.setPen(QPen(kWhite, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(11, 20.5), QPointF(17.5, 27), QPointF(29, 14)}));
  });
}

// The welfare detail (its bar's share button is the topic screens'): the fold signs (22 x 22 points,
// a grey chevron up while unfolded, down while folded), and the winners' heading pictures (120 x 24
// points): one gold cup for a single winner, three for several.
void drawWelfareDetailPictures() {
  const QColor chevron(0x8D, 0x8D, 0x8D);
  draw("wefare_unfold.png", 44, 44, [chevron](QPainter& p) {
    p.setPen(QPen(chevron, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(12, 27), QPointF(22, 17), QPointF(32, 27)}));
  });
  draw("welfare_shrink.png", 44, 44, [chevron](QPainter& p) {
    p.setPen(QPen(chevron, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(12, 17), QPointF(22, 27), QPointF(32, 17)}));
  });
  const QColor gold(0xFF, 0xB4, 0x00);
  const auto cup = [gold](QPainter& p, qreal centre, qreal scale) {
    p.save();
    p.translate(centre, 24);
    p.scale(scale, scale);
    p.setPen(QPen(gold, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-22, -16, 12, 14), 90 * 16, 180 * 16);
    p.drawArc(QRectF(10, -16, 12, 14), -90 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawChord(QRectF(-14, -34, 28, 40), 180 * 16, 180 * 16);
    p.drawRect(QRectF(-14, -18, 28, 4));
    p.drawRect(QRectF(-3, 6, 6, 8));
    p.drawRoundedRect(QRectF(-11, 14, 22, 6), 2, 2);
    p.restore();
  };
  const auto line = [gold](QPainter& p, qreal from, qreal to) {
    p.setPen(QPen(gold, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(from, 24), QPointF(to, 24));
  };
  draw("welfare_winner_once.png", 240, 48, [&](QPainter& p) {
    line(p, 20, 90);
    line(p, 150, 220);
    cup(p, 120, 0.9);
  });
  draw("welfare_winners_more.png", 240, 48, [&](QPainter& p) {
    line(p, 10, 60);
    line(p, 180, 230);
    cup(p, 85, 0.65);
    cup(p, 155, 0.65);
    cup(p, 120, 0.9);
  });
}

// The topic feed: the bar button to the topic's detail (18 points, an "i" in a ring, dark and
// highlighted light) and the publish button of a text topic (50 points, a pencil on the blue disc).
void drawTopicFeedPictures() {
  for (const auto& [name, colour] : {std::pair{"title_detail_n.png", QColor(0x55, 0x55, 0x55)},
                                     std::pair{"title_detail_h.png", QColor(0xAA, 0xAA, 0xAA)}}) {
    const QColor ink = colour;
    draw(name, 36, 36, [ink](QPainter& p) {
      p.setPen(QPen(ink, 3));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(3, 3, 30, 30));
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawEllipse(QPointF(18, 11), 2.5, 2.5);
      p.drawRoundedRect(QRectF(15.5, 15, 5, 13), 2, 2);
    });
  }
  draw("publish_posts_n.png", 100, 100, [](QPainter& p) {
    p.setPen(QPen(kWhite, 3));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2, 2, 96, 96));
    p.translate(50, 50);
    p.rotate(45);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawRect(QRectF(-7, -26, 14, 38));
    p.drawPolygon(QPolygonF({QPointF(-7, 16), QPointF(7, 16), QPointF(0, 28)}));
  });
}

// The topic screens: the bar's share button (18 x 18 points, white on the bar, dimmed while pressed;
// the welfare detail's bar uses it too), the follow button's plus (12 x 12, white) and the creation form's icon placeholder
// (54 x 54: a grey square with a camera).
void drawTopicPictures() {
  const auto share = [](QPainter& p, qreal alpha) {
    QColor colour = kWhite;
    colour.setAlphaF(float(alpha));
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(12, 14), QPointF(6, 14), QPointF(6, 32), QPointF(30, 32), QPointF(30, 14),
                              QPointF(24, 14)}));
    p.drawLine(QPointF(18, 4), QPointF(18, 22));
    p.drawPolyline(QPolygonF({QPointF(12, 10), QPointF(18, 4), QPointF(24, 10)}));
  };
  draw("title_share_n.png", 36, 36, [&](QPainter& p) { share(p, 1); });
  draw("title_share_h.png", 36, 36, [&](QPainter& p) { share(p, 0.5); });
  draw("follow_topic_n.png", 24, 24, [](QPainter& p) {
    p.setPen(QPen(kWhite, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
  });
  draw("update_icon_n.png", 108, 108, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE5, 0xE5, 0xE5));
    p.drawRoundedRect(QRectF(0, 0, 108, 108), 8, 8);
    const QColor grey(0xAA, 0xAA, 0xAA);
    p.setBrush(grey);
    p.drawRoundedRect(QRectF(26, 38, 56, 40), 6, 6);
    p.drawRect(QRectF(42, 31, 24, 9));
    p.setBrush(QColor(0xE5, 0xE5, 0xE5));
    p.drawEllipse(QPointF(54, 58), 12, 12);
    p.setBrush(grey);
    p.drawEllipse(QPointF(54, 58), 7, 7);
  });
}

// The star's home page: the header picture behind the star's profile and flowers (375 x 544
// points, a dusk gradient with soft lights) and the bar item's online and offline dots (12 points).
void drawStarHomePictures() {
  draw("star_home_header_bg.png", 750, 1088, [](QPainter& p) {
    QLinearGradient sky(0, 0, 0, 1088);
    sky.setColorAt(0, QColor(0x3A, 0x7B, 0xD5));
    sky.setColorAt(0.55, QColor(0x8E, 0x6B, 0xC9));
    sky.setColorAt(1, QColor(0xE8, 0x8F, 0xB0));
    p.fillRect(QRect(0, 0, 750, 1088), sky);
    p.setPen(Qt::NoPen);
    const struct { qreal x, y, r; int alpha; } lights[] = {
        {120, 160, 90, 40}, {640, 90, 60, 50}, {560, 420, 120, 30}, {90, 520, 70, 35}, {380, 260, 40, 60}};
    for (const auto& light : lights) {
      QRadialGradient glow(QPointF(light.x, light.y), light.r);
      glow.setColorAt(0, QColor(255, 255, 255, light.alpha));
      glow.setColorAt(1, QColor(255, 255, 255, 0));
      p.setBrush(glow);
      p.drawEllipse(QPointF(light.x, light.y), light.r, light.r);
    }
  });
  for (const auto& [name, color] : {std::pair{"online.png", QColor(0x4C, 0xD9, 0x64)},
                                    std::pair{"offline.png", QColor(0xB0, 0xB0, 0xB0)}}) {
    draw(name, 24, 24, [color = color](QPainter& p) {
      p.setPen(QPen(kWhite, 2));
      p.setBrush(color);
      p.drawEllipse(QRectF(3, 3, 18, 18));
    });
  }
}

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

  drawPopupPictures();
  drawQuizResultPictures();
  drawLaunchImage();

  // The voice recorder's close button: 18 x 18 points, a white cross; dimmed while pressed.
  auto closeCross = [](QPainter& p, qreal alpha) {
    QColor color = kWhite;
    color.setAlphaF(alpha);
    p.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(31, 31));
    p.drawLine(QPointF(31, 5), QPointF(5, 31));
  };
  draw("close_n.png", 36, 36, [&](QPainter& p) { closeCross(p, 1.0); });
  draw("close_h.png", 36, 36, [&](QPainter& p) { closeCross(p, 0.5); });

  // The hold-to-record button: 110 x 110 points, a white disc with a blue microphone and a soft
  // halo; pressed, the disc turns pale blue. When a clip is accepted it shows a tick instead.
  const QColor kRecorderBlue(0x44, 0xB8, 0xFF);
  auto recordDisc = [&](QPainter& p, const QColor& disc) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QRectF(0, 0, 220, 220));
    p.setBrush(disc);
    p.drawEllipse(QRectF(16, 16, 188, 188));
  };
  auto microphone = [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kRecorderBlue);
    p.drawRoundedRect(QRectF(90, 52, 40, 74), 20, 20);
    p.setPen(QPen(kRecorderBlue, 8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(74, 70, 72, 76), 180 * 16, 180 * 16);
    p.drawLine(QPointF(110, 146), QPointF(110, 166));
    p.drawLine(QPointF(92, 168), QPointF(128, 168));
  };
  draw("record_button_n.png", 220, 220, [&](QPainter& p) {
    recordDisc(p, kWhite);
    microphone(p);
  });
  draw("record_button_h.png", 220, 220, [&](QPainter& p) {
    recordDisc(p, QColor(0xDD, 0xF2, 0xFF));
    microphone(p);
  });
  draw("recording_end.png", 220, 220, [&](QPainter& p) {
    recordDisc(p, kWhite);
    p.setPen(QPen(kRecorderBlue, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(66, 112), QPointF(96, 142), QPointF(154, 82)}));
  });

  // The photo browser's toolbar: 22 x 22 point arrows, white, dimmed when the arrow is disabled,
  // and the action item, a tray with an arrow rising out of it.
  QDir(g_folder).mkpath(QStringLiteral("NMPhotoBrowser.bundle/images"));
  const auto arrow = [](QPainter& p, bool left, qreal alpha) {
    QColor colour = kWhite;
    colour.setAlphaF(float(alpha));
    p.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal tip = left ? 14 : 30;
    const qreal back = left ? 28 : 16;
    p.drawPolyline(QPolygonF({QPointF(back, 8), QPointF(tip, 22), QPointF(back, 36)}));
  };
  draw("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowLeft.png", 44, 44, [&](QPainter& p) { arrow(p, true, 1); });
  draw("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowRight.png", 44, 44, [&](QPainter& p) { arrow(p, false, 1); });
  draw("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowLeftSelected.png", 44, 44,
       [&](QPainter& p) { arrow(p, true, 0.35); });
  draw("NMPhotoBrowser.bundle/images/NMPhotoBrowser_arrowRightSelected.png", 44, 44,
       [&](QPainter& p) { arrow(p, false, 0.35); });
  draw("NMPhotoBrowser.bundle/images/NMPhotoBrowser_action.png", 44, 44, [](QPainter& p) {
    p.setPen(QPen(kWhite, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(15, 18), QPointF(9, 18), QPointF(9, 40), QPointF(35, 40), QPointF(35, 18),
                              QPointF(29, 18)}));
    p.drawLine(QPointF(22, 4), QPointF(22, 28));
    p.drawPolyline(QPolygonF({QPointF(15, 11), QPointF(22, 4), QPointF(29, 11)}));
  });

  drawSigninButtons();
  drawMinePictures();
  drawAccountPictures();
  drawLoginPictures();
  drawNameplateCard();
  drawCommentPictures();
  drawFeedPictures();
  drawCommunityPictures();
  drawPublishPictures();
  drawDetailPictures();
  drawComposerPictures();
  drawWelfareDetailPictures();
  drawTopicFeedPictures();
  drawTopicPictures();
  drawFlowersRankingPictures();
  drawStarHomePictures();
  return 0;
}
