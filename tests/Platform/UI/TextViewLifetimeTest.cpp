#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/TextViewDelegate.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextEdit>

namespace {

struct EndNoting : TextViewDelegate {
  int ended = 0;
  void textViewDidEndEditing(TextView*) override { ++ended; }
};

// A screen that goes while its text input holds the focus: the input loses the focus as its widgets
// are taken down, after the text view itself is gone.
TEST(TextViewLifetime, AViewDeletedWhileItHasTheFocusTellsNobody) {
  ScreenFixture screen;
  QApplication::setActiveWindow(&screen.window());
  EndNoting delegate;
  auto* host = new QWidget(screen.window().contentHost());
  auto* input = new NMJSTextView(host);
  input->setDelegate(&delegate);
  host->show();
  input->show();
  ASSERT_TRUE(input->becomeFirstResponder());
  delete host;
  EXPECT_EQ(delegate.ended, 0);
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

}  // namespace
