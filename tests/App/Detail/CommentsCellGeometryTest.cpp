// Where the comment cell puts each part, at two widths, for the row kinds the thread shows: a short
// comment, one that wraps, one with the author's reply, and one the author may answer. The table
// sizes the row by heightForWidth() and the parts must sit where that height promised.

#include "App/Detail/CommentsTableViewCell.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "support/TestUsers/TestUser.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives a part's rectangle in the cell's own coordinates, however deeply the part is nested; mapTo
// needs the cell to be one of its ancestors. A hidden part yields a null QRect, which equals the
// {} entries of the table but not a zero-height rectangle such as (61, 85, 299, 0), so hidden and
// collapsed parts stay distinct.
QRect inCell(QWidget* part, QWidget* cell) {
  if (part->isHidden()) return {};
  return QRect(part->mapTo(cell, QPoint(0, 0)), part->size());
}

TEST(CommentsCellGeometry, PartsSitWhereTheRowHeightPromised) {
  // Declared first so that it is destroyed last, after the screen and the cells: the loop changes
  // who is signed in on LoginManager.
  ScopedFreshSingleton<LoginManager> session;
  ScreenFixture screen;
  const auto author = testUser(QStringLiteral("301"), QStringLiteral("晚风"), 3);
  const auto fan = testUser(QStringLiteral("302"), QStringLiteral("小星星"), 3);
  auto posts = std::make_shared<Posts>();
  posts->setPostsId(QStringLiteral("g1"));
  posts->setPublisher(author);
  const QString reply = QStringLiteral("谢谢你一直以来的支持，下次见");
  const QString longText = QStringLiteral("演唱会那天一定去，The new song is on repeat all day. 谢谢你一直以来的陪伴。和声好美，循环了一整晚，");

  const struct {
    const char* what;
    int width;
    QString text;
    // With an empty reply the line is expected hidden, while the reply label stays shown at zero
    // height, one point above the row's end: y 85 in a row of 86.
    QString reply;
    // True signs in the post's publisher, false the fan who wrote the comment. Only true expects a
    // reply button, whose 24 points against the nickname's 17 push everything below down by 7: 86
    // becomes 93, and 122 becomes 129.
    bool authorLooks;
    // The whole row. With a reply at 375: the text ends at 52 + 54 = 106, the line sits 15 below
    // at 121, the reply at 136 is 17 tall and ends at 153, and 16 more make 169.
    int height;
    // avatar, nickname, badge, reply button, time, text, line, reply (empty when hidden)
    QRect parts[8];
  } cases[] = {
      {"short", 375, QStringLiteral("好看"), QString(), false, 86,
       {QRect(15, 12, 36, 36), QRect(61, 12, 14, 17), QRect(81, 13, 40, 15), {},
        QRect(61, 31, 299, 13), QRect(61, 52, 299, 18), {}, QRect(61, 85, 299, 0)}},
      {"short", 320, QStringLiteral("好看"), QString(), false, 86,
       {QRect(15, 12, 36, 36), QRect(61, 12, 14, 17), QRect(81, 13, 40, 15), {},
        QRect(61, 31, 244, 13), QRect(61, 52, 244, 18), {}, QRect(61, 85, 244, 0)}},
      {"wrapping", 375, longText, QString(), false, 122,
       {QRect(15, 12, 36, 36), QRect(61, 12, 14, 17), QRect(81, 13, 40, 15), {},
        QRect(61, 31, 299, 13), QRect(61, 52, 299, 54), {}, QRect(61, 121, 299, 0)}},
      {"wrapping", 320, longText, QString(), false, 122,
       {QRect(15, 12, 36, 36), QRect(61, 12, 14, 17), QRect(81, 13, 40, 15), {},
        QRect(61, 31, 244, 13), QRect(61, 52, 244, 54), {}, QRect(61, 121, 244, 0)}},
      {"with a reply", 375, longText, reply, false, 169,
       {QRect(15, 12, 36, 36), QRect(61, 12, 14, 17), QRect(81, 13, 40, 15), {},
        QRect(61, 31, 299, 13), QRect(61, 52, 299, 54), QRect(61, 121, 299, 1), QRect(61, 136, 299, 17)}},
      {"with a reply", 320, longText, reply, false, 169,
       {QRect(15, 12, 36, 36), QRect(61, 12, 14, 17), QRect(81, 13, 40, 15), {},
        QRect(61, 31, 244, 13), QRect(61, 52, 244, 54), QRect(61, 121, 244, 1), QRect(61, 136, 244, 17)}},
      {"the author may answer", 375, QStringLiteral("好看"), QString(), true, 93,
       {QRect(15, 12, 36, 36), QRect(61, 12, 42, 24), QRect(109, 16, 40, 15), QRect(316, 12, 44, 24),
        QRect(61, 38, 299, 13), QRect(61, 59, 299, 18), {}, QRect(61, 92, 299, 0)}},
      {"the author may answer", 320, longText, QString(), true, 129,
       {QRect(15, 12, 36, 36), QRect(61, 12, 42, 24), QRect(109, 16, 40, 15), QRect(261, 12, 44, 24),
        QRect(61, 38, 244, 13), QRect(61, 59, 244, 54), {}, QRect(61, 128, 244, 0)}},
  };
  for (const auto& c : cases) {
    // Set before the cell is built and filled, so the cell meets this case's viewer from the
    // start.
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(c.authorLooks ? author : fan);
    CommentsTableViewCell cell;
    cell.setPosts(posts);
    auto comment = std::make_shared<Comment>();
    comment->setCommentId(QStringLiteral("c1"));
    comment->setTime(1449000000000);
    comment->setContent(c.text);
    comment->setPublisher(fan);
    comment->setLandlordReply(c.reply);
    cell.setCommentViewModel(CommentViewModel::fromComment(comment));
    // Asked before the cell has its size, as a table would; the cell then gets exactly this
    // height, so the rectangles below test the same promise.
    const int height = cell.heightForWidth(c.width);
    cell.setGeometry(0, 0, c.width, height);
    // Qt counts a new child widget as hidden until it is shown, so inCell can tell parts apart
    // only after this.
    cell.show();
    screen.advance(10);
    // Same order as parts and names; the three are matched by index alone.
    const QRect got[] = {inCell(cell.iconImageView(), &cell), inCell(cell.nickNameLabel(), &cell),
                         inCell(cell.honoraryTitleImageView(), &cell), inCell(cell.replyButton(), &cell),
                         inCell(cell.timeLabel(), &cell), inCell(cell.contentLable(), &cell),
                         inCell(cell.replyLineView(), &cell), inCell(cell.replyLable(), &cell)};
    const char* names[] = {"avatar", "nickname", "badge", "button", "time", "content", "line", "reply"};
    // EXPECT lets the remaining parts and cases run after a mismatch, and the width tells apart
    // cases that share a name.
    EXPECT_EQ(height, c.height) << c.what << " at " << c.width;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(got[k], c.parts[k]) << c.what << " at " << c.width << ": " << names[k];
  }
}

}  // namespace
